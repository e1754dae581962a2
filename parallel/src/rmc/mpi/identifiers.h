#ifndef VY_PARALLEL_IDENTIFIERS_H
#define VY_PARALLEL_IDENTIFIERS_H

// Identifiers that travel in messages and in the deployment schema.
typedef int RANK_ID;            // an MPI rank in the world communicator
typedef unsigned int RUNNER_ID; // a runner's definition id (1, 2, 3 ...)
typedef unsigned int COOP_ID;   // a cooperative's key
typedef unsigned int SERVICE_ID; // a service's key
typedef unsigned int WORKER_ID; // a worker's id within its process (1, 2, 3 ...)

#endif
