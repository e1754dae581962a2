#ifndef VY_PARALLEL_QH_RUN_H
#define VY_PARALLEL_QH_RUN_H

namespace qh {

// Starts the local runners (each waiting until the others' processes know
// the run's runner count), then the workers, then wakes the communicator.
void run();

} // namespace qh

#endif
