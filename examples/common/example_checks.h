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

// The largest vector whose task message, of `fixedBytes` plus
// `bytesPerCoordinate` per coordinate, fits the runtime's message buffer.
inline unsigned largestVector(unsigned fixedBytes, unsigned bytesPerCoordinate)
{
  return (MESSAGE_BUFFER_SIZE - fixedBytes) / bytesPerCoordinate;
}

// Refused before the run: a larger vector would end the job with "message too
// large" at its first evaluation, or fail to allocate first.
inline void refuseLargeVector(const std::string& program, unsigned vecSize, unsigned fixedBytes,
                              unsigned bytesPerCoordinate)
{
  const unsigned largest = largestVector(fixedBytes, bytesPerCoordinate);
  if (vecSize > largest)
    fatalError(program + ": vecSize must be at most " + std::to_string(largest) + ", so that an individual fits one " +
               std::to_string(MESSAGE_BUFFER_SIZE) + "-byte message, while a value of " + std::to_string(vecSize) +
               " was given");
}

} // namespace vyExample

#endif
