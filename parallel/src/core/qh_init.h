#ifndef VY_PARALLEL_QH_INIT_H
#define VY_PARALLEL_QH_INIT_H

namespace qh {

// The program's argument count and vector, as given to init.
extern int* argc;
extern char*** argv;

// Starts a run of the runtime: resets every registry, reads the options,
// initialises MPI (once per process), loads the schema, creates the sleeping
// communicator and opens the debug log. The program then builds its runners,
// services and cooperatives, in the same order on every process.
void init(int& argc, char**& argv);

} // namespace qh

#endif
