#ifndef VY_PARALLEL_PARAM_H
#define VY_PARALLEL_PARAM_H

// Reads the runtime option "schema" (default "schema.xml") and loads that
// deployment schema.
void loadRMCParameters(int& argc, char**& argv);

#endif
