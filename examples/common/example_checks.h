#ifndef VY_EXAMPLES_EXAMPLE_CHECKS_H
#define VY_EXAMPLES_EXAMPLE_CHECKS_H

// What the parallel examples share: the frame of their main and its refusals.
// The refusals that depend on the options alone are made while the options
// are answered for, before the job starts, so the job says them once; those
// that depend on the schema follow qh::init, where every process reads the
// same schema and command line and reaches the same verdict (fatalError ends
// the whole job anyway).

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

#include "identifiers.h"
#include "mess.h"
#include "node.h"
#include "qhPopEval.h"
#include "qh_init.h"
#include "qh_param.h"
#include "schema.h"

class vyParser;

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

// The largest vector whose task message (qhPopEval's, the largest the
// examples send) fits the runtime's message buffer.
template <class Individual>
unsigned largestVector()
{
  const unsigned long fixed = qhPopEval<Individual>::taskBytes(0);
  const unsigned long each = qhPopEval<Individual>::taskBytes(1) - fixed;
  return static_cast<unsigned>((MESSAGE_BUFFER_SIZE - fixed) / each);
}

// The objective reads two coordinates; a larger vector than the largest
// would end the job with "message too large" at its first evaluation, or
// fail to allocate first.
template <class Individual>
void checkVectorSize(const std::string& program, unsigned vecSize)
{
  if (vecSize < 2)
    throw std::invalid_argument(program +
                                ": vecSize must be at least 2, since the objective reads two coordinates, while a "
                                "value of " + std::to_string(vecSize) + " was given");
  const unsigned largest = largestVector<Individual>();
  if (vecSize > largest)
    throw std::invalid_argument(program + ": vecSize must be at most " + std::to_string(largest) +
                                ", so that an individual fits one " + std::to_string(MESSAGE_BUFFER_SIZE) +
                                "-byte message, while a value of " + std::to_string(vecSize) + " was given");
}

// An example's main up to its result: answers for the options (declare reads
// them into a Params with a vecSize), starts the runtime, refuses a
// one-process job and what refuseDeployment refuses, then runs; an error of
// the run ends the job with the program's name.
template <class Individual, class Params>
void runExample(int argc, char** argv, const std::string& program, Params (*declare)(vyParser&),
                const std::function<void()>& refuseDeployment, void (*run)(const Params&))
{
  Params params;
  qh::answerOptions(
    argc, argv, "", [&](vyParser& parser) { params = declare(parser); },
    [&] { checkVectorSize<Individual>(program, params.vecSize); });
  qh::init(argc, argv);
  refuseOneProcess(program);
  refuseDeployment();
  try
  {
    run(params);
  }
  catch (const std::exception& e)
  {
    fatalError(program + ": " + e.what());
  }
}

} // namespace vyExample

#endif
