#ifndef VY_PARALLEL_QH_FIN_H
#define VY_PARALLEL_QH_FIN_H

namespace qh {

// Waits for the end of the run (every runner, the communicator and the
// workers of this process) and closes the debug log. MPI stays initialised
// for a further run; it is finalised at process exit. Also returns after an
// init that had no run.
void finalize();

} // namespace qh

#endif
