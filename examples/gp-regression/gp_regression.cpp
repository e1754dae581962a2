// Symbolic regression by genetic programming: evolves expressions in X that
// approximate x^6 - 2x^4 + x^2 on 20 points of [-1, 1), then reports the best
// expression found. Exits with status 1 after a full run, as after the help
// and after an error.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "node.h"
#include "parameters.h"
#include "reg_fitness.h"
#include "vyAverageStat.h"
#include "vyBestFitnessStat.h"
#include "vyBranchMutation.h"
#include "vyCheckPoint.h"
#include "vyCommaReplacement.h"
#include "vyDetTournamentSelect.h"
#include "vyEasyEA.h"
#include "vyGenContinue.h"
#include "vyIncrementor.h"
#include "vyParetoStats.h"
#include "vyOutputStatus.h"
#include "vyParseTreeDepthInit.h"
#include "vyPop.h"
#include "vyRNG.h"
#include "vySGATransform.h"
#include "vySelectMany.h"
#include "vySubtreeXOver.h"
#include "vyValueParam.h"

namespace
{
// Ends at once with status 1: no destructor runs, so no report is written.
[[noreturn]] void fail(const std::exception& e)
{
  std::cout << "exception: " << e.what() << std::endl;
  std::exit(1);
}
} // namespace

int main(int argc, char** argv)
{
  Parameters parameters(argc, argv);
  vy::rng.reseed(parameters.randomseed);

  vyValueParam<unsigned> generationCounter(0, "Gen.", "No description", 0, false);
  vyIncrementor<unsigned> increment(generationCounter.value());

  RegFitness eval(generationCounter, parameters);
  std::vector<Node> nodes;
  init(nodes);

  vyParseTreeDepthInit<FitnessType, Node>* initializer = nullptr;
  try
  {
    initializer = new vyParseTreeDepthInit<FitnessType, Node>(parameters.InitMaxDepth, nodes, true, true);
  }
  catch (const std::logic_error& e)
  {
    fail(e);
  }
  std::unique_ptr<vyParseTreeDepthInit<FitnessType, Node> > ownInit(initializer);

  vyPop<EoType> pop(parameters.population_size, *initializer);
  for (EoType& indi : pop)
    eval(indi);
  increment();

  vySubtreeXOver<FitnessType, Node> xover(parameters.MaxSize);
  vyBranchMutation<FitnessType, Node> mutation(*initializer, parameters.MaxSize);
  vySGATransform<EoType> transform(xover, parameters.xover_rate, mutation, parameters.mutation_rate);

  vyDetTournamentSelect<EoType> tournament(parameters.tournament_size);
  vySelectMany<EoType> select(tournament, parameters.offspring_size, false);

  vyCommaReplacement<EoType> replace;

  vyGenContinue<EoType> term(parameters.nGenerations);
  vyCheckPoint<EoType> checkPoint(term);
  vyAverageStat<EoType> avg("Average Fitness");
  vyBestFitnessStat<EoType> best("Best ");
  checkPoint.add(increment);
  checkPoint.add(avg);
  checkPoint.add(best);

  vyEasyEA<EoType> gp(checkPoint, eval, select, transform, replace);

  std::cout << "Initialization done" << std::endl;

  try
  {
    gp(pop);
  }
  catch (const std::exception& e)
  {
    fail(e);
  }
  // Said when standard output was lost; the program ends with 1 either way.
  vyOutputStatus::exitStatus();
  return 1;
}
