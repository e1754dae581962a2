#ifndef VY_PARALLEL_RMC_H
#define VY_PARALLEL_RMC_H

#include <pthread.h>

#include <vector>

class Worker;

// The MPI layer's part of qh::init, qh::run and qh::finalize.
void initRMC(int& argc, char**& argv);
void runRMC();
void finalizeRMC();

// The workers of the current run, in creation order, owned by the runtime.
extern std::vector<Worker*> worker_threads;
// Handles of the communicator and worker threads, in start order.
extern std::vector<pthread_t*> rmc_threads;

#endif
