// Parallel real-valued evolutionary algorithm: maximises
// -(100 (x1 - x0^2)^2 + (1 - x0)^2) with a generational algorithm run as
// runner 1, whose offspring are evaluated on the workers of the job. Rank 1
// prints the final population, best first.
#include <ctime>
#include <iostream>
#include <string>

#include "example_checks.h"
#include "qhEvalFunc.h"
#include "qhPopEval.h"
#include "qhWrapper.h"
#include "qh_fin.h"
#include "qh_run.h"
#include "vyCheckPoint.h"
#include "vyCombinedContinue.h"
#include "vyEasyEA.h"
#include "vyGenContinue.h"
#include "vyInitFixedLength.h"
#include "vyOutputStatus.h"
#include "vyParser.h"
#include "vyPlusReplacement.h"
#include "vyPop.h"
#include "vyRNG.h"
#include "vyRankingSelect.h"
#include "vyReal.h"
#include "vySGATransform.h"
#include "vySegmentCrossover.h"
#include "vySelectNumber.h"
#include "vyUniformGenerator.h"
#include "vyUniformMutation.h"

namespace {

typedef vyReal<double> Indi;

const char* const program = "parallel-real-ea";
// Main uses this number for its placement and worker checks; it has to match the one runner that
// run creates.
const RUNNER_ID eaRunner = 1;

double f(const Indi& x)
{
  // The maximum is 0, at (1, 1). At (0, 1) the first term is 100 and the second 1, giving -101.
  // Only the first two components count, and both must exist.
  return -(100 * (x[1] - x[0] * x[0]) * (x[1] - x[0] * x[0]) + (1 - x[0]) * (1 - x[0]));
}

struct Params
{
  unsigned popSize, maxGen;
  double mutEpsilon, pCross, pMut;
  unsigned vecSize;
  double pMin, pMax;
};

Params declare(vyParser& parser)
{
  Params p;
  p.popSize = parser.createParam(20u, "popSize", "Population size", 'P', "Param").value();
  p.maxGen = parser.createParam(100u, "maxGen", "Maximum number of generations", 'G', "Param").value();
  p.mutEpsilon = parser.createParam(0.01, "mutEpsilon", "epsilon for mutation", 'e', "Param").value();
  p.pCross = parser.createParam(0.25, "pCross", "Crossover probability", 'C', "Param").value();
  p.pMut = parser.createParam(0.35, "pMut", "Mutation probability", 'M', "Param").value();
  p.vecSize = parser.createParam(2u, "vecSize", "Vector size", 'V', "Param").value();
  p.pMin = parser.createParam(-2.0, "pMin", "Init position min", 'N', "Param").value();
  p.pMax = parser.createParam(2.0, "pMax", "Init position max", 'X', "Param").value();
  return p;
}

void run(const Params& p)
{
  const unsigned popSize = p.popSize, maxGen = p.maxGen, vecSize = p.vecSize;
  const double mutEpsilon = p.mutEpsilon, pCross = p.pCross, pMut = p.pMut, pMin = p.pMin, pMax = p.pMax;

  vy::rng.reseed(static_cast<uint32_t>(std::time(nullptr)));

  vyGenContinue<Indi> genCont(maxGen);
  vyCombinedContinue<Indi> continuator(genCont);
  vyCheckPoint<Indi> checkpoint(continuator);

  qhEvalFunc<Indi, double> plainEval(f);
  qhPopEval<Indi> eval(plainEval);

  vyUniformGenerator<double> uGen(pMin, pMax);
  vyInitFixedLength<Indi> random(vecSize, uGen);

  vyRankingSelect<Indi> selectOne(2.0, 1.0);
  vySelectNumber<Indi> select(selectOne, popSize);

  vySegmentCrossover<Indi> xover(0.0);
  vyUniformMutation<Indi> mutation(mutEpsilon, 1.0);
  vySGATransform<Indi> transform(xover, pCross, mutation, pMut);

  vyPlusReplacement<Indi> replace;

  vyPop<Indi> pop;
  pop.append(popSize, random);

  vyEasyEA<Indi> ea(checkpoint, eval, select, transform, replace);

  qhWrapper runner(ea, pop);
  eval.setOwner(runner);

  qh::run();
  qh::finalize();

  if (getNodeRank() == vyExample::printingRank)
  {
    pop.sort();
    std::cout << "Final population :\n";
    pop.printOn(std::cout);
    std::cout << std::endl;
  }
}

// Rank 1 prints the population runner 1 evolved: anywhere else it would
// print one nobody evaluated.
void refuseDeployment()
{
  if (!isRunnerPlacedOn(vyExample::printingRank, eaRunner))
    fatalError(std::string(program) + ": the schema does not place runner 1 on rank 1, which prints its population");
  vyExample::refuseRunnerWithoutWorkers(program, eaRunner);
}

} // namespace

int main(int argc, char** argv)
{
  vyExample::runExample<Indi>(argc, argv, program, declare, refuseDeployment, run);
  // 1 when an output (the debug log) could not be written whole.
  return vyOutputStatus::exitStatus();
}
