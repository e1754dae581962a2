// Phase two of the solver alone: the multi-start of the 2-opt climber over 10
// random tours of a generated 1000-city instance, with 1, 2, 5 and 10 workers
// spread over 2 to 4 processes (one run of the runtime per count, in one job
// of 4 processes). Prints, on rank 1, the wall time of each run, its speedup
// against one worker, and the bound the tasks themselves set: the
// first-come-first-served schedule of the one-worker task times on W workers.
//
//   mpiexec -n 4 multistart_bench [instance [schema-dir]]
#include <mpi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "data.h"
#include "lqBestImprSelect.h"
#include "lqHC.h"
#include "node.h" // the city table
#include "qhMultiStart.h"
#include "qhWrapper.h"
#include "qh_fin.h"
#include "qh_init.h"
#include "qh_run.h"
#include "rmc/mpi/node.h"
#include "route.h"
#include "route_eval.h"
#include "route_init.h"
#include "two_opt.h"
#include "two_opt_incr_eval.h"
#include "two_opt_init.h"
#include "two_opt_next.h"
#include "vyRNG.h"

namespace {

const unsigned tours = 10;

double now()
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The tours as generated, to tell which one a task climbs from.
std::vector<Route> initial;
std::mutex timesMutex;
std::vector<double> taskTimes(tours, 0.0); // seconds, per tour, on this process

// The solver's 2-opt climber, timing each climb on the worker that runs it.
struct TimedClimber
{
  std::unique_ptr<lqHC<TwoOpt>> climber;
  explicit TimedClimber(std::unique_ptr<lqHC<TwoOpt>> c) : climber(std::move(c)) {}
  bool operator()(Route& r)
  {
    unsigned index = tours;
    for (unsigned i = 0; i < tours; ++i)
      if (static_cast<const std::vector<unsigned>&>(r) == static_cast<const std::vector<unsigned>&>(initial[i]))
        index = i;
    const double t0 = now();
    (*climber)(r);
    const double t = now() - t0;
    std::lock_guard<std::mutex> g(timesMutex);
    if (index < tours)
      taskTimes[index] += t;
    return true;
  }
  std::unique_ptr<TimedClimber> clone() const { return std::unique_ptr<TimedClimber>(new TimedClimber(climber->clone())); }
};

// Tasks in order 0..n-1, each to the worker that becomes free first.
double fcfsMakespan(const std::vector<double>& times, unsigned workers)
{
  std::vector<double> freeAt(workers, 0.0);
  for (double t : times)
  {
    std::vector<double>::iterator w = std::min_element(freeAt.begin(), freeAt.end());
    *w += t;
  }
  return *std::max_element(freeAt.begin(), freeAt.end());
}

std::vector<double> oneWorkerTimes;

struct Result
{
  unsigned workers;
  double wall;
  std::vector<int> fitnesses;
};

}  // namespace

int main(int argc, char** argv)
{
  const std::string instance = argc > 1 ? argv[1] : VY_BENCH_INSTANCE;
  const std::string schemas = argc > 2 ? argv[2] : VY_BENCH_SCHEMAS;
  const unsigned counts[] = {1, 2, 5, 10};

  std::vector<Result> results;
  for (unsigned w : counts)
  {
    std::string schemaArg = "--schema=" + schemas + "/workers" + std::to_string(w) + ".xml";
    std::vector<char*> args{argv[0], &schemaArg[0], nullptr};
    int n = 2;
    char** a = args.data();
    qh::init(n, a);
    if (results.empty())
    {
      if (getNumberOfNodes() != 4)
        fatalError("multistart_bench: run it as a job of 4 processes (mpiexec -n 4)");
      loadData(instance.c_str());
      vy::rng.reseed(20261221);
      RouteInit init;
      vyPop<Route> start(tours, init);
      initial.assign(start.begin(), start.end());
    }
    std::fill(taskTimes.begin(), taskTimes.end(), 0.0);

    TwoOptInit twoOptInit;
    TwoOptNext twoOptNext;
    TwoOptIncrEval twoOptIncr;
    RouteEval eval;
    lqBestImprSelect<TwoOpt> select;
    TimedClimber climber(std::unique_ptr<lqHC<TwoOpt>>(
      new lqHC<TwoOpt>(twoOptInit, twoOptNext, twoOptIncr, select, eval)));
    vyPop<Route> pop;
    pop.assign(initial.begin(), initial.end());
    for (Route& r : pop)
      eval(r);

    Result result{w, 0.0, {}};
    qhMultiStart<Route> multiStart(climber);
    struct Timed
    {
      qhMultiStart<Route>& ms;
      double& wall;
      void operator()(vyPop<Route>& p)
      {
        const double t0 = now();
        ms(p);
        wall = now() - t0;
      }
    } timed{multiStart, result.wall};
    qhWrapper runner(timed, pop);
    multiStart.setOwner(runner);
    qh::run();
    qh::finalize();

    // Every process learns the task times (each tour ran on one of them).
    std::vector<double> all(tours, 0.0);
    MPI_Allreduce(taskTimes.data(), all.data(), static_cast<int>(tours), MPI_DOUBLE, MPI_SUM, MPI_COMM_WORLD);
    taskTimes = all;
    for (const Route& r : pop)
      result.fitnesses.push_back(r.fitness());
    results.push_back(result);
    if (w == 1)
    {
      oneWorkerTimes = taskTimes;
      if (getNodeRank() == 1)
      {
        std::printf("\none-worker task times (s):");
        for (double t : taskTimes)
          std::printf(" %.3f", t);
        std::printf("\n");
      }
    }
    if (getNodeRank() == 1)
    {
      // The bound from the one-worker task times, as the target states it;
      // and the same schedule of this run's own task times, which shows the
      // runtime's overhead apart from load on the machine between runs.
      const double bound = fcfsMakespan(oneWorkerTimes, w);
      const double ownBound = fcfsMakespan(taskTimes, w);
      const double base = results.front().wall;
      std::printf("workers %2u: wall %7.3f s  speedup %5.2f | bound %7.3f s (speedup %5.2f), wall/bound %5.3f"
                  " | own tasks %7.3f s, wall/own %5.3f%s\n",
                  w, result.wall, base / result.wall, bound, fcfsMakespan(oneWorkerTimes, 1) / bound,
                  result.wall / bound, ownBound, result.wall / ownBound,
                  result.fitnesses == results.front().fitnesses ? "" : "  (RESULTS DIFFER)");
      std::fflush(stdout);
    }
  }
  return 0;
}
