// qhPopEval over the solver's Route with two partial evaluations, merged by
// MergeRouteEval, as a real MPI job: every route ends with RouteEval's
// fitness, and workers of several ranks did the work.
#include <atomic>
#include <random>
#include <vector>

#include "eval_job.h"
#include "merge_route_eval.h"
#include "node.h"  // the city table (the process identity comes through eval_job.h)
#include "qhEvalFunc.h"
#include "route.h"
#include "route_eval.h"
#include "route_init.h"
#include "vyRNG.h"

namespace
{
std::atomic<long> tasksHere{0};

// Minus the edges leaving the first half of the positions, and the rest.
int minusEdges(const Route& r, unsigned from, unsigned to)
{
  ++tasksHere;
  int sum = 0;
  for (unsigned i = from; i < to; ++i)
    sum -= static_cast<int>(distance(r[i], r[(i + 1) % r.size()]));
  return sum;
}
int firstHalf(const Route& r) { return minusEdges(r, 0, static_cast<unsigned>(r.size() / 2)); }
int secondHalf(const Route& r) { return minusEdges(r, static_cast<unsigned>(r.size() / 2), static_cast<unsigned>(r.size())); }

TEST(MergeRouteEval, SumsTwoHalvesIntoTheSolversFitnessOverSeveralRanks)
{
  std::mt19937 gen(31);
  std::vector<double> x(35), y(35);
  for (unsigned i = 0; i < x.size(); ++i)
  {
    x[i] = static_cast<double>(gen() % 2000);
    y[i] = static_cast<double>(gen() % 2000);
  }
  setNodes(x, y);
  vy::rng.reseed(77);
  RouteInit init;
  vyPop<Route> pop(30, init);
  // Some carry a valid but wrong fitness: the evaluator starts them at zero.
  for (unsigned i = 0; i < pop.size(); i += 4)
    pop[i].fitness(-1);
  const vyPop<Route> sent = pop;

  qhEvalFunc<Route, int> first(firstHalf), second(secondHalf);
  std::vector<vyEvalFunc<Route>*> parts{&first, &second};
  MergeRouteEval merge;
  evaluateInParallel("three.xml", parts, merge, pop);

  const int ranks = ranksThatWorked(tasksHere);
  const std::vector<long> tasks = perRank(tasksHere);
  long total = 0;
  for (long t : tasks)
    total += t;
  EXPECT_EQ(total, 60);  // two tasks per route
  EXPECT_GE(ranks, 2);
  if (getNodeRank() != evaluatingRank)
    return;
  RouteEval eval;
  ASSERT_EQ(pop.size(), sent.size());
  for (unsigned i = 0; i < pop.size(); ++i)
  {
    Route expected = sent[i];
    eval(expected);
    ASSERT_FALSE(pop[i].invalid()) << "route " << i;
    EXPECT_EQ(pop[i].fitness(), expected.fitness()) << "route " << i;
    EXPECT_EQ(static_cast<const std::vector<unsigned>&>(pop[i]), static_cast<const std::vector<unsigned>&>(sent[i]));
  }
}
}  // namespace

int main(int argc, char** argv) { return runJob(argc, argv); }
