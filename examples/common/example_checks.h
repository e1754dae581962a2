#ifndef VY_EXAMPLES_EXAMPLE_CHECKS_H
#define VY_EXAMPLES_EXAMPLE_CHECKS_H

// Refusals the parallel examples make right after qh::init, before they run
// anything. Every process reads the same schema and command line, so every
// process reaches the same verdict; fatalError ends the whole job anyway.

#include <string>

#include "identifiers.h"
#include "node.h"
#include "schema.h"

namespace vyExample {

// The examples print on rank 1.
const RANK_ID printingRank = 1;

inline void refuseOneProcess(const std::string& program)
{
  if (getNumberOfNodes() <= static_cast<int>(printingRank))
    fatalError(program + ": the job has " + std::to_string(getNumberOfNodes()) +
               " process(es); it needs at least 2, since rank 1 prints the results");
}

inline bool placedOn(RANK_ID rank, RUNNER_ID runner)
{
  const Node* node = getNodeOfRank(rank);
  if (node == nullptr)
    return false;
  for (RUNNER_ID id : node->id_run)
    if (id == runner)
      return true;
  return false;
}

// Workers that the scheduler of rank's group hands out: those of the nodes
// of that group that processes of the job really are.
inline unsigned workersOfGroupOf(RANK_ID rank)
{
  const Node* node = getNodeOfRank(rank);
  if (node == nullptr)
    return 0;
  const int scheduler = node->rk_sched;
  const Node* schedulerNode = getNodeOfRank(scheduler);
  if (scheduler < 0 || scheduler >= getNumberOfNodes() || schedulerNode == nullptr || schedulerNode->rk_sched != scheduler)
    return 0;
  unsigned workers = 0;
  for (const Node& n : the_schema)
    if (n.rk_sched == scheduler && n.rk >= 0 && n.rk < getNumberOfNodes() && getNodeOfRank(n.rk) == &n)
      workers += n.num_workers;
  return workers;
}

// A runner whose evaluations would wait for ever on a group without workers.
inline void refuseRunnerWithoutWorkers(const std::string& program, RUNNER_ID runner)
{
  const RANK_ID rank = getRankOfRunner(runner);
  if (workersOfGroupOf(rank) == 0)
    fatalError(program + ": the schema gives no worker to the group of runner " + std::to_string(runner) +
               " (rank " + std::to_string(rank) + "); its population is evaluated on the workers of that group");
}

inline void refuseSmallVector(const std::string& program, unsigned vecSize)
{
  if (vecSize < 2)
    fatalError(program + ": vecSize must be at least 2, since the objective reads two coordinates, while a value of " +
               std::to_string(vecSize) + " was given");
}

} // namespace vyExample

#endif
