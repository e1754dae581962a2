#ifndef VY_EXAMPLES_EXAMPLE_CHECKS_H
#define VY_EXAMPLES_EXAMPLE_CHECKS_H

// Refusals the parallel examples make right after qh::init, before they run
// anything. Every process reads the same schema and command line, so every
// process reaches the same verdict; fatalError ends the whole job anyway.

#include <string>

#include "identifiers.h"
#include "mess.h"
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

// Room kept in a message for what travels with the genes: the runtime's
// header, the fitness, the validity flag and the count.
const unsigned messageHeadroom = 1024;

// The largest vector whose individual, with `arrays` doubles per coordinate,
// fits one message.
inline unsigned largestVector(unsigned arrays)
{
  return (MESSAGE_BUFFER_SIZE - messageHeadroom) / (arrays * sizeof(double));
}

inline void refuseLargeVector(const std::string& program, unsigned vecSize, unsigned arrays)
{
  if (vecSize > largestVector(arrays))
    fatalError(program + ": vecSize must be at most " + std::to_string(largestVector(arrays)) +
               ", so that an individual fits one message of " + std::to_string(MESSAGE_BUFFER_SIZE) +
               " bytes, while a value of " + std::to_string(vecSize) + " was given");
}

} // namespace vyExample

#endif
