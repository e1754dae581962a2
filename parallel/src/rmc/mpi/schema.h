#ifndef VY_PARALLEL_SCHEMA_H
#define VY_PARALLEL_SCHEMA_H

#include <string>
#include <vector>

#include "identifiers.h"

// The deployment schema: which process runs which runners, how many workers
// each process has, and which process schedules the workers of each group.

// One process's entry in the schema.
struct Node {
  RANK_ID rk = 0;               // rank of the process
  unsigned int num_workers = 0; // worker threads that process creates
  int rk_sched = 0;             // scheduler of the node's group
  std::vector<RUNNER_ID> id_run; // runners the process runs, in file order
};

// Upper bound on a node's worker count: each worker is a thread.
const unsigned int MAX_WORKERS_PER_NODE = 1024;

// Every node of the file, in file order; refilled at each load.
extern std::vector<Node> the_schema;
// This process's node: the last one naming its rank. Valid until the next load.
extern Node* my_node;

// Reads the file and sets my_node. A file that cannot be opened, a malformed
// file or one without a node for this rank ends the job with a message.
void loadSchema(const char* filename);
// One group and one node of the file being loaded.
void loadGroup();
void loadNode(int rk_sched);

// Rank of the first node in file order that lists the runner; a runner that no
// node lists ends the job.
RANK_ID getRankOfRunner(RUNNER_ID key);
// True when this process is its own group's scheduler.
bool isScheduleNode();
// True when my_node lists the runner.
bool isRunnerAssignedLocally(RUNNER_ID key);
// The node that the process of that rank really is (the last one naming it),
// null when none does. A scheduler queues only the workers of such nodes,
// since those are the only workers the processes create.
const Node* getNodeOfRank(RANK_ID rk);
// True when the node that the process of that rank really is lists the runner.
bool isRunnerPlacedOn(RANK_ID rk, RUNNER_ID key);
// The workers that the scheduler of that rank's group hands out, counted as
// the scheduler counts them: those of the nodes of its group that processes
// of the job really are (0 when the scheduler itself is no such process).
unsigned int workersOfGroupOf(RANK_ID rk);
// A rank written as a decimal integer; anything else ends the job.
int getRankFromName(const std::string& name);

#endif
