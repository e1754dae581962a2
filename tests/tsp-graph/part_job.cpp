// qhPopEval over FloatRoute with PartRouteEval(0, 0.5) and (0.5, 1) summed,
// as a real MPI job: every route ends with the graph RouteEval's length, and
// several workers of one process read the graph stand-in at once.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "eval_job.h"
#include "float_route.h"
#include "graph.h"
#include "part_route_eval.h"
#include "route_eval.h"

namespace
{
std::atomic<long> tasksHere{0};
std::atomic<int> inside{0};
std::atomic<int> mostInside{0};

// A part that waits (briefly, bounded) for another worker of its process to
// be inside too before it reads the graph, so the reads overlap.
struct Overlapping : vyEvalFunc<FloatRoute>
{
  explicit Overlapping(PartRouteEval& part) : part(part) {}
  void operator()(FloatRoute& r) override
  {
    ++tasksHere;
    const int now = ++inside;
    int seen = mostInside.load();
    while (now > seen && !mostInside.compare_exchange_weak(seen, now))
    {
    }
    for (int k = 0; k < 200 && inside.load() < 2; ++k)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    int most = inside.load();
    seen = mostInside.load();
    while (most > seen && !mostInside.compare_exchange_weak(seen, most))
    {
    }
    part(r);
    --inside;
  }
  PartRouteEval& part;
};

// Adds each part to the zero the evaluator starts from.
struct Sum : qhAggEvalFunc<FloatRoute>
{
  void operator()(FloatRoute& r, const Fitness& f) override { r.fitness(r.fitness() + f); }
};

TEST(PartRouteEval, TwoHalvesSumToTheGraphLengthWithWorkersReadingTheGraphAtOnce)
{
  const unsigned n = 41;
  std::mt19937 gen(5);
  std::vector<std::vector<float>> m(n, std::vector<float>(n, 0));
  for (unsigned i = 0; i < n; ++i)
    for (unsigned j = i + 1; j < n; ++j)
      m[i][j] = m[j][i] = static_cast<float>(1 + gen() % 100);
  Graph::load(m);
  vyPop<FloatRoute> pop;
  pop.resize(40);
  for (FloatRoute& r : pop)
  {
    for (unsigned c = 0; c < n; ++c)
      r.push_back(c);
    std::shuffle(r.begin(), r.end(), gen);
  }
  const vyPop<FloatRoute> sent = pop;

  PartRouteEval firstHalf(0, 0.5f), secondHalf(0.5f, 1);
  Overlapping first(firstHalf), second(secondHalf);
  std::vector<vyEvalFunc<FloatRoute>*> parts{&first, &second};
  Sum sum;
  evaluateInParallel("four.xml", parts, sum, pop);

  EXPECT_GE(ranksThatWorked(tasksHere), 2);
  int most = 0;
  const int mine = mostInside.load();
  MPI_Allreduce(&mine, &most, 1, MPI_INT, MPI_MAX, MPI_COMM_WORLD);
  EXPECT_GE(most, 2) << "no two workers of a process evaluated at once";
  if (getNodeRank() != evaluatingRank)
    return;
  RouteEval eval;
  for (unsigned i = 0; i < pop.size(); ++i)
  {
    FloatRoute expected = sent[i];
    eval(expected);
    ASSERT_FALSE(pop[i].invalid()) << "route " << i;
    EXPECT_EQ(static_cast<float>(pop[i].fitness()), static_cast<float>(expected.fitness())) << "route " << i;
    EXPECT_EQ(static_cast<const std::vector<unsigned>&>(pop[i]), static_cast<const std::vector<unsigned>&>(sent[i]));
  }
}
}  // namespace

int main(int argc, char** argv) { return runJob(argc, argv); }
