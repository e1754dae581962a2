#ifndef VY_PARALLEL_SCHEDULER_H
#define VY_PARALLEL_SCHEDULER_H

#include <queue>
#include <utility>

// The group scheduler: pairs resource requests with free workers, both first
// come, first served. It runs on the communicator thread of the scheduler
// process.

// (requesting rank, service key)
typedef std::pair<int, unsigned int> SCHED_REQUEST;
// (worker's rank, worker id)
typedef std::pair<int, unsigned int> SCHED_RESOURCE;

extern std::queue<SCHED_REQUEST> requests;
extern std::queue<SCHED_RESOURCE> resources;
// Number of workers this scheduler manages.
extern unsigned int initNumberOfRes;

// Empties the queues; the scheduler manages no worker.
void resetScheduler();
// resetScheduler, then queues the workers of every node of the schema that
// this process schedules, in file order, worker ids ascending. A rank named
// by several nodes has only the workers of its last node (the ones its
// process creates); nodes of ranks outside the job have none.
void initScheduler();

void unpackResourceRequest();
// An unknown worker, or one already free, is reported and ignored.
void unpackTaskDone();
void update();

bool allResourcesFree();
unsigned int numResourcesFree();

#endif
