#ifndef VY_PARALLEL_QH_RUN_H
#define VY_PARALLEL_QH_RUN_H

namespace qh {

// Starts the local runners one after the other (their algorithms wait until
// every process knows the run's runner count), then the workers, then wakes
// the communicator.
void run();

} // namespace qh

#endif
