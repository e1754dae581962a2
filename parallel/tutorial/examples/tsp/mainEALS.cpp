// The parallel TSP solver. Every process of the MPI job runs this main: phase
// one evolves a population of 10 tours on the process the schema gives runner
// 1; phase two runs the 2-opt hill climber from every tour on the workers of
// the job. Rank 1 prints the fitnesses (minus the tour lengths) best first
// after each phase.
#include <cstdio>
#include <string>

#include "city_swap.h"
#include "edge_xover.h"
#include "lqBestImprSelect.h"
#include "lqHC.h"
#include "node.h"
#include "order_xover.h"
#include "param.h"
#include "partial_mapped_xover.h"
#include "qhMultiStart.h"
#include "qhWrapper.h"
#include "qh_fin.h"
#include "qh_init.h"
#include "qh_param.h"
#include "qh_run.h"
#include "route.h"
#include "route_eval.h"
#include "route_init.h"
#include "rmc/mpi/node.h"
#include "rmc/mpi/schema.h"
#include "two_opt.h"
#include "two_opt_incr_eval.h"
#include "two_opt_init.h"
#include "two_opt_next.h"
#include "vyCheckPoint.h"
#include "vyEPReplacement.h"
#include "vyEasyEA.h"
#include "vyEvalFuncCounter.h"
#include "vyGenContinue.h"
#include "vyOutputStatus.h"
#include "vyPop.h"
#include "vySGATransform.h"
#include "vySelectNumber.h"
#include "vyStochTournamentSelect.h"

namespace {

const RUNNER_ID solverRunner = 1;
const RANK_ID printingRank = 1;

// Both phases run runner 1 and rank 1 prints its population, so a schema
// that puts runner 1 elsewhere would print tours nobody evolved (and fail on
// their invalid fitness). Every process reads the same schema and reaches
// the same verdict; fatalError ends the whole job either way.
void refuseUnplacedRunner()
{
  if (getNumberOfNodes() <= printingRank)
    fatalError("tsp-solver: the job has " + std::to_string(getNumberOfNodes()) +
               " process(es); it needs at least 2, since rank 1 runs runner 1 and prints the results");
  if (!isRunnerPlacedOn(printingRank, solverRunner))
    fatalError("tsp-solver: the schema does not place runner 1 on rank 1; both phases run runner 1, "
               "and rank 1 prints the population they worked on");
}

// Phase two's tasks would wait for ever on a group without workers.
void refuseGroupWithoutWorkers()
{
  if (workersOfGroupOf(printingRank) == 0)
    fatalError("tsp-solver: the schema gives no worker to the group of runner 1 (scheduler rank " +
               std::to_string(getNodeOfRank(printingRank)->rk_sched) +
               "); the local search of phase two needs at least one worker there");
}

void printFitnesses(const vyPop<Route>& pop)
{
  for (const Route& route : pop)
    std::printf("\n%d", route.fitness());
}

}  // namespace

int main(int argc, char** argv)
{
  // Help, an unknown option or an unreadable "@" file end every process
  // before the job starts, so before any schema or instance is read.
  qh::answerOptions(argc, argv, "", declareInstanceParameters);
  qh::init(argc, argv);
  // Refused before anything runs, so no process spends phase one for nothing.
  refuseUnplacedRunner();
  refuseGroupWithoutWorkers();
  loadParameters(argc, argv);

  RouteInit init;
  RouteEval full_eval;
  OrderXover order_cross;
  PartialMappedXover pm_cross;
  EdgeXover edge_cross;
  CitySwap city_swap;

  TwoOptInit two_opt_init;
  TwoOptNext two_opt_next;
  TwoOptIncrEval two_opt_incr_eval;
  lqBestImprSelect<TwoOpt> two_opt_select;
  // The multi-start gives each worker its own copy (lqHC::clone: own selector
  // and explorer over these stateless 2-opt functors and evaluation).
  lqHC<TwoOpt> hill_climbing(two_opt_init, two_opt_next, two_opt_incr_eval, two_opt_select, full_eval);

  vyPop<Route> pop(10, init);

  vyGenContinue<Route> cont(100);
  vyCheckPoint<Route> checkpoint(cont);
  vyEvalFuncCounter<Route> eval(full_eval, "Eval. ");
  vyStochTournamentSelect<Route> select_one(1.0);
  vySelectNumber<Route> select(select_one, 10);
  vySGATransform<Route> transform(order_cross, 1.0, city_swap, 0.01);
  vyEPReplacement<Route> replace(2);
  vyEasyEA<Route> ea(checkpoint, eval, select, transform, replace);

  qhWrapper ea_runner(ea, pop);

  qh::run();
  qh::finalize();

  if (getNodeRank() == printingRank)
  {
    pop.sort();
    std::printf("\nResult before the local search\n");
    printFitnesses(pop);
    std::fflush(stdout);
  }

  qh::init(argc, argv);
  refuseUnplacedRunner();
  refuseGroupWithoutWorkers();

  qhMultiStart<Route> multi_start(hill_climbing);
  qhWrapper multi_start_runner(multi_start, pop);
  multi_start.setOwner(multi_start_runner);

  qh::run();
  qh::finalize();

  if (getNodeRank() == printingRank)
  {
    std::printf("\nResult after the local search\n");
    pop.sort();
    printFitnesses(pop);
    std::fflush(stdout);
  }
  // 1 when an output (the debug log) could not be written whole.
  return vyOutputStatus::exitStatus();
}
