#ifndef VY_PARALLEL_QH_PARAM_H
#define VY_PARALLEL_QH_PARAM_H

namespace qh {

// Reads the runtime option "debug": the value "true" turns the debug log on
// for the rest of the process.
void loadParameters(int& argc, char**& argv);

} // namespace qh

#endif
