// Parallel particle swarm with two islands: two synchronous swarms maximise
// -((1 - x0)^2 + 100 (x1 - x0^2)^2), each run as a runner whose particles are
// evaluated on the workers of the job, and every migFreq generations each
// sends its global best to the other over a ring. Rank 1 prints the final
// swarm of each island it ran, best first.
#include <ctime>
#include <iostream>
#include <string>

#include "example_checks.h"
#include "qhAsyncIslandMig.h"
#include "qhEvalFunc.h"
#include "qhPSOSelect.h"
#include "qhPopEval.h"
#include "qhWorstPositionReplacement.h"
#include "qhWrapper.h"
#include "qh_fin.h"
#include "qh_run.h"
#include "ring_topo.h"
#include "vyCheckPoint.h"
#include "vyCombinedContinue.h"
#include "vyContinuator.h"
#include "vyFirstIsBestInit.h"
#include "vyGenContinue.h"
#include "vyInitFixedLength.h"
#include "vyInitializer.h"
#include "vyLinearTopology.h"
#include "vyOutputStatus.h"
#include "vyParser.h"
#include "vyPeriodicContinue.h"
#include "vyPop.h"
#include "vyRNG.h"
#include "vyRealParticle.h"
#include "vyRealVectorBounds.h"
#include "vyReplace.h"
#include "vySelector.h"
#include "vyStandardFlight.h"
#include "vyStandardVelocity.h"
#include "vySyncEasyPSO.h"
#include "vyUniformGenerator.h"
#include "vyVelocityInitFixedLength.h"

namespace {

typedef vyRealParticle<double> Particle;
typedef vyPop<Particle> Swarm;

const char* const program = "parallel-pso";

double f(const Particle& x)
{
  // The maximum is 0, reached at (1, 1); (0, 0) gives -1 and (-1, 1) gives -4. Components after
  // the second do not affect the value, but two must exist.
  return -((1 - x[0]) * (1 - x[0]) + 100 * (x[1] - x[0] * x[0]) * (x[1] - x[0] * x[0]));
}

struct Params
{
  // No field has a default here: run fills all of them before it builds the islands, and both
  // islands get the same values.
  unsigned popSize, maxGen, vecSize;
  double pMin, pMax, vMin, vMax, weight, c1, c2;
  unsigned neighSize, migFreq;
};

// One island's components, built in this order (the members' order).
struct Island
{
  // The comma expression passed to topology first appends popSize particles to swarm, then yields
  // neighSize as the actual argument. It relies on the declaration order: posInit and swarm must
  // already be constructed, so moving either below topology would use an object that does not
  // exist yet.
  explicit Island(const Params& p)
    : genCont(p.maxGen), continuator(genCont), checkpoint(continuator), plainEval(f), eval(plainEval),
      posGen(p.pMin, p.pMax), posInit(p.vecSize, posGen), veloGen(p.vMin, p.vMax), veloInit(p.vecSize, veloGen),
      posBounds(p.vecSize, p.pMin, p.pMax), flight(posBounds), topology((swarm.append(p.popSize, posInit), p.neighSize)),
      veloBounds(p.vecSize, p.vMin, p.vMax), velocity(topology, p.weight, p.c1, p.c2, veloBounds),
      init(eval, veloInit, bestInit, topology, swarm), migCont(p.migFreq, 0), migSelect(topology),
      cont(migCont, swarm), select(migSelect, 1, swarm), replace(migReplace, swarm)
  {
  }

  vyGenContinue<Particle> genCont;
  vyCombinedContinue<Particle> continuator;
  vyCheckPoint<Particle> checkpoint;
  qhEvalFunc<Particle, double> plainEval;
  // Wraps plainEval and is the evaluator the swarm algorithm receives. It is built before its
  // runner exists, so run attaches the owner later.
  qhPopEval<Particle> eval;
  vyUniformGenerator<double> posGen;
  vyInitFixedLength<Particle> posInit;
  vyUniformGenerator<double> veloGen;
  vyVelocityInitFixedLength<Particle> veloInit;
  vyFirstIsBestInit<Particle> bestInit;
  vyRealVectorBounds posBounds;
  vyStandardFlight<Particle> flight;
  // Filled through the position initialiser before the topology is made.
  Swarm swarm;
  vyLinearTopology<Particle> topology;
  vyRealVectorBounds veloBounds;
  vyStandardVelocity<Particle> velocity;
  vyInitializer<Particle> init;
  vyPeriodicContinue<Particle> migCont;
  qhPSOSelect<Particle> migSelect;
  qhWorstPositionReplacement<Particle> migReplace;
  // This and the next two members tie the migration policies to this island's own swarm; run hands
  // the three to the migration object. The count of 1 given to select matches one emigrant per
  // migration.
  vyContinuator<Particle> cont;
  vySelector<Particle, Swarm> select;
  vyReplace<Particle, Swarm> replace;
};

void printIsland(const Island& island, const qhWrapper& runner, unsigned number)
{
  // The swarm object exists in this process even when its runner was assigned elsewhere, but then
  // it does not hold the evolved result, so a notice replaces the output.
  if (!runner.isAssignedLocally())
  {
    std::cerr << program << ": island " << number << " (runner " << runner.getDefinitionID()
              << ") ran on another process; its swarm is not printed here" << std::endl;
    return;
  }
  // Sorting reorders the particles and the island is const, so a copy is sorted and the island
  // keeps its order.
  Swarm swarm = island.swarm;
  swarm.sort();
  std::cout << "Final population :\n";
  swarm.printOn(std::cout);
  std::cout << std::endl;
}

Params declare(vyParser& parser)
{
  Params p;
  p.popSize = parser.createParam(20u, "popSize", "Population size", 'P', "Param").value();
  p.maxGen = parser.createParam(100u, "maxGen", "Maximum number of generations", 'G', "Param").value();
  p.vecSize = parser.createParam(2u, "vecSize", "Vector size", 'V', "Param").value();
  p.pMin = parser.createParam(-2.0, "pMin", "Init position min", 'N', "Param").value();
  p.pMax = parser.createParam(2.0, "pMax", "Init position max", 'X', "Param").value();
  p.vMin = parser.createParam(-1.0, "vMin", "Init velocity min", 'n', "Param").value();
  p.vMax = parser.createParam(1.0, "vMax", "Init velocity max", 'x', "Param").value();
  p.weight = parser.createParam(1.0, "weight", "Weight", 'w', "Param").value();
  p.c1 = parser.createParam(0.5, "c1", "C1", '1', "Param").value();
  p.c2 = parser.createParam(2.0, "c2t", "C2", '2', "Param").value();
  p.neighSize = parser.createParam(6u, "neighSize", "Neighborhood size", 'H', "Param").value();
  p.migFreq = parser.createParam(10u, "migFreq", "Migration frequency", 'F', "Param").value();
  return p;
}

void run(const Params& p)
{
  vy::rng.reseed(static_cast<uint32_t>(std::time(nullptr)));

  RingTopology ring;
  Island island1(p);
  Island island2(p);

  // The ring's members: island 1's migration, then island 2's.
  qhAsyncIslandMig<Swarm> mig1(island1.cont, island1.select, island1.replace, ring);
  island1.checkpoint.add(mig1);
  qhAsyncIslandMig<Swarm> mig2(island2.cont, island2.select, island2.replace, ring);
  island2.checkpoint.add(mig2);

  vySyncEasyPSO<Particle> pso1(island1.init, island1.checkpoint, island1.eval, island1.velocity, island1.flight);
  qhWrapper runner1(pso1, island1.swarm);
  island1.eval.setOwner(runner1);
  mig1.setOwner(runner1);

  vySyncEasyPSO<Particle> pso2(island2.init, island2.checkpoint, island2.eval, island2.velocity, island2.flight);
  qhWrapper runner2(pso2, island2.swarm);
  island2.eval.setOwner(runner2);
  mig2.setOwner(runner2);

  qh::run();
  qh::finalize();

  if (getNodeRank() == vyExample::printingRank)
  {
    printIsland(island1, runner1, 1);
    printIsland(island2, runner2, 2);
  }
}

void refuseDeployment()
{
  vyExample::refuseRunnerWithoutWorkers(program, 1);
  vyExample::refuseRunnerWithoutWorkers(program, 2);
}

} // namespace

int main(int argc, char** argv)
{
  vyExample::runExample<Particle>(argc, argv, program, declare, refuseDeployment, run);
  // 1 when an output (the debug log) could not be written whole.
  return vyOutputStatus::exitStatus();
}
