// Parallel population evaluation and multi-start, run as real MPI jobs of 3
// processes. Every test is one start-run-finish cycle of the runtime on all
// processes; the runner (runner 1, on rank 1) checks the population it owns,
// and the processes compare what their workers did after the run.
#include <gtest/gtest.h>
#include <mpi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "lqBestImprSelect.h"
#include "lqHC.h"
#include "lqHCMoveLoopExpl.h"
#include "lqMoveExpl.h"
#include "mess.h"
#include "node.h" // the city table
#include "qhEvalFunc.h"
#include "qhMultiStart.h"
#include "qhPopEval.h"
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
#include "vyEPReplacement.h"
#include "vyEasyEA.h"
#include "vyGenContinue.h"
#include "vyRNG.h"
#include "vySGATransform.h"
#include "vySelectNumber.h"
#include "vyStochTournamentSelect.h"
#include "worker.h"
#include "city_swap.h"
#include "order_xover.h"
// CommandLine, shared with the runtime's own MPI tests. Both node.h headers
// (the city table and the process identity) are in by now, so its "node.h"
// adds nothing whichever it finds.
#include "../parallel-runtime/runtime_test_util.h"

namespace {

const int requester = 1; // every schema here puts runner 1 on rank 1

// A runner whose algorithm is a function (the wrapper binds it to a dummy datum).
struct Body
{
  std::function<void()> f;
  void operator()(int&) { f(); }
};

// One start-run-finish cycle on every process: runner 1 runs `body`;
// `setup` builds the services (after the runner, in the same order on every
// process) and makes the runner their owner.
void runCycle(const std::string& schema, const std::function<void(Thread&)>& setup, const std::function<void()>& body)
{
  CommandLine cl(schema);
  qh::init(cl.argc, cl.argv);
  Body algorithm{body};
  int datum = 0;
  qhWrapper runner(algorithm, datum);
  setup(runner);
  qh::run();
  qh::finalize();
}

// A setup for runCycle: builds one service from `args` and makes the runner
// its owner.
template <class S, class... Args>
std::function<void(Thread&)> serviceOf(std::unique_ptr<S>& service, Args&... args)
{
  return [&service, &args...](Thread& owner) {
    service.reset(new S(args...));
    service->setOwner(owner);
  };
}

// The same random cities on every process.
void setCities(unsigned n, unsigned seed)
{
  std::mt19937 gen(seed);
  std::vector<double> x(n), y(n);
  for (unsigned i = 0; i < n; ++i)
  {
    x[i] = static_cast<double>(gen() % 5000);
    y[i] = static_cast<double>(gen() % 5000);
  }
  setNodes(x, y);
}

vyPop<Route> randomRoutes(unsigned count, uint32_t seed)
{
  vy::rng.reseed(seed);
  RouteInit init;
  return vyPop<Route>(count, init);
}

// Sum over the processes of one counter per process, after the run (MPI on
// the main thread, the communicator having ended).
std::vector<long> perRank(long mine)
{
  const int n = getNumberOfNodes();
  std::vector<long> local(n, 0), all(n, 0);
  local[getNodeRank()] = mine;
  MPI_Allreduce(local.data(), all.data(), n, MPI_LONG, MPI_SUM, MPI_COMM_WORLD);
  return all;
}

// Makes the buffer hold a received message with what `fill` packs, as if it
// had come from another process (sent to ourselves, before the run).
void receiveCrafted(const std::function<void()>& fill)
{
  const int tag = 4711;
  initMessage(tag);
  fill();
  sendMessage(getNodeRank(), tag);
  int src = -1, got = -1;
  while (!probeMessage(src, got))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  receiveMessage(src, got);
  initMessage();
  waitBuffers();
}

// ---------------------------------------------------------------------------
// Parallel evaluation

std::atomic<long> evaluations{0};
int lengthSlowly(const Route& r)
{
  ++evaluations;
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return -static_cast<int>(length(r));
}
int geneCount(const Route& r) { return static_cast<int>(r.size()); }

// Adds every partial result to the zero the evaluator starts from.
struct SumAggregation : qhAggEvalFunc<Route>
{
  void operator()(Route& r, const int& f) override { r.fitness(r.fitness() + f); }
};


TEST(PopEval, GivesTheSequentialFitnessesOverWorkersOfSeveralRanks)
{
  setCities(30, 7);
  evaluations = 0;
  qhEvalFunc<Route, int> eval(lengthSlowly);
  std::unique_ptr<qhPopEval<Route>> popEval;
  vyPop<Route> pop = randomRoutes(40, 11);
  // Some already carry a (wrong) valid fitness: they are evaluated all the same.
  for (unsigned i = 0; i < pop.size(); i += 3)
    pop[i].fitness(12345);
  const vyPop<Route> sent = pop;
  vyPop<Route> empty;
  long tasksOfEmptyCall = -1;
  runCycle(
    "spread.xml",
    serviceOf(popEval, eval),
    [&] {
      (*popEval)(empty, empty); // the engine's first call evaluates its second argument
      tasksOfEmptyCall = evaluations;
      vyPop<Route> parents;
      (*popEval)(parents, pop);
    });
  const std::vector<long> done = perRank(evaluations);
  if (getNodeRank() != requester)
    return;
  EXPECT_EQ(tasksOfEmptyCall, 0);
  EXPECT_EQ(popEval->pendingResults(), 0u);
  ASSERT_EQ(pop.size(), sent.size());
  RouteEval sequential;
  for (unsigned i = 0; i < pop.size(); ++i)
  {
    Route expected = sent[i];
    sequential(expected);
    ASSERT_FALSE(pop[i].invalid()) << "individual " << i;
    EXPECT_EQ(pop[i].fitness(), expected.fitness()) << "individual " << i;
    EXPECT_EQ(static_cast<const std::vector<unsigned>&>(pop[i]), static_cast<const std::vector<unsigned>&>(sent[i]));
  }
  long total = 0;
  int ranksThatWorked = 0;
  for (long d : done)
  {
    total += d;
    ranksThatWorked += d > 0;
  }
  EXPECT_EQ(total, 40);
  // The first five requests take the five free workers, which sit on three ranks.
  EXPECT_GE(ranksThatWorked, 2);
}

TEST(PopEval, SumsTwoPartialEvaluations)
{
  setCities(25, 3);
  qhEvalFunc<Route, int> lengthPart(lengthSlowly), sizePart(geneCount);
  std::vector<vyEvalFunc<Route>*> parts{&lengthPart, &sizePart};
  SumAggregation sum;
  std::unique_ptr<qhPopEval<Route>> popEval;
  vyPop<Route> pop = randomRoutes(9, 5);
  runCycle(
    "spread.xml",
    serviceOf(popEval, parts, sum),
    [&] { (*popEval)(pop); });
  if (getNodeRank() != requester)
    return;
  for (const Route& r : pop)
    EXPECT_EQ(r.fitness(), -static_cast<int>(length(r)) + 25);
}

// The road of one parallel evaluation: the engine's loop with the evaluator
// in place of its sequential one.
TEST(PopEval, ServesTheGenerationalLoop)
{
  setCities(20, 9);
  qhEvalFunc<Route, int> eval(lengthSlowly);
  std::unique_ptr<qhPopEval<Route>> popEval;
  vyGenContinue<Route> cont(5);
  vyStochTournamentSelect<Route> selectOne(1.0);
  vySelectNumber<Route> select(selectOne, 8);
  OrderXover cross;
  CitySwap mutate;
  vySGATransform<Route> transform(cross, 1.0, mutate, 0.5);
  vyEPReplacement<Route> replace(2);
  vyPop<Route> pop = randomRoutes(8, 21);
  runCycle(
    "spread.xml",
    serviceOf(popEval, eval),
    [&] {
      vyEasyEA<Route> ea(cont, *popEval, select, transform, replace);
      ea(pop);
    });
  if (getNodeRank() != requester)
    return;
  for (const Route& r : pop)
  {
    ASSERT_FALSE(r.invalid());
    EXPECT_EQ(r.fitness(), -static_cast<int>(length(r)));
  }
}

TEST(PopEval, DropsAResultForNoPendingIndividual)
{
  setCities(10, 1);
  qhEvalFunc<Route, int> eval(lengthSlowly);
  vyPop<Route> pop = randomRoutes(1, 2);
  CommandLine cl("spread.xml");
  qh::init(cl.argc, cl.argv);
  qhPopEval<Route> popEval(eval);
  // A correlation value that would be a wild pointer if it were used as one.
  receiveCrafted([] {
    pack(-77);
    pack(static_cast<unsigned long>(0xdeadbeefUL));
  });
  testing::internal::CaptureStderr();
  popEval.unpackResult();
  const std::string said = testing::internal::GetCapturedStderr();
  qh::finalize();
  EXPECT_NE(said.find("dropped a result for an individual that is not pending"), std::string::npos) << said;
  EXPECT_EQ(popEval.pendingResults(), 0u);
}

// ---------------------------------------------------------------------------
// Multi-start

bool isTwoOptOptimum(const Route& r)
{
  TwoOptIncrEval incr;
  for (unsigned a = 0; a < r.size(); ++a)
    for (unsigned b = a; b < r.size(); ++b)
    {
      TwoOpt m;
      m.first = a;
      m.second = b;
      if (incr(m, r) > r.fitness())
        return false;
    }
  return true;
}

// After a multi-start of the 2-opt climber the requester holds, in each
// tour's place, the local optimum the sequential climber reaches from it.
void expectClimbedInPlace(const vyPop<Route>& pop, const vyPop<Route>& sent)
{
  TwoOptInit init;
  TwoOptNext next;
  TwoOptIncrEval incr;
  RouteEval eval;
  lqBestImprSelect<TwoOpt> select;
  lqHC<TwoOpt> sequential(init, next, incr, select, eval);
  ASSERT_EQ(pop.size(), sent.size());
  for (unsigned i = 0; i < pop.size(); ++i)
  {
    Route expected = sent[i];
    sequential(expected);
    ASSERT_FALSE(pop[i].invalid()) << "tour " << i;
    EXPECT_EQ(static_cast<const std::vector<unsigned>&>(pop[i]), static_cast<const std::vector<unsigned>&>(expected))
      << "tour " << i << " did not come back to its own place";
    EXPECT_EQ(pop[i].fitness(), expected.fitness());
    EXPECT_EQ(pop[i].fitness(), -static_cast<int>(length(pop[i])));
    if (!sent[i].invalid())
    {
      EXPECT_GE(pop[i].fitness(), sent[i].fitness());
    }
    EXPECT_TRUE(isTwoOptOptimum(pop[i])) << "tour " << i;
  }
}

// A 2-opt climber that notes which threads run it, and whose clones do too.
struct WatchedClimber
{
  TwoOptInit& init;
  TwoOptNext& next;
  TwoOptIncrEval& incr;
  RouteEval& eval;
  lqBestImprSelect<TwoOpt> select;
  lqHC<TwoOpt> climber;
  std::mutex m;
  std::set<std::thread::id> threads;
  static std::atomic<int> clones;
  static std::mutex registryMutex;
  static std::vector<WatchedClimber*> registry;

  WatchedClimber(TwoOptInit& i, TwoOptNext& n, TwoOptIncrEval& c, RouteEval& e)
    : init(i), next(n), incr(c), eval(e), select(), climber(i, n, c, select, e)
  {
    std::lock_guard<std::mutex> g(registryMutex);
    registry.push_back(this);
  }
  bool operator()(Route& r)
  {
    {
      std::lock_guard<std::mutex> g(m);
      threads.insert(std::this_thread::get_id());
    }
    return climber(r);
  }
  std::unique_ptr<WatchedClimber> clone() const
  {
    ++clones;
    return std::unique_ptr<WatchedClimber>(new WatchedClimber(init, next, incr, eval));
  }
};
std::atomic<int> WatchedClimber::clones{0};
std::mutex WatchedClimber::registryMutex;
std::vector<WatchedClimber*> WatchedClimber::registry;

TEST(MultiStart, ImprovesEveryTourInItsOwnPlaceWithOneClimberPerWorker)
{
  setCities(40, 13);
  TwoOptInit init;
  TwoOptNext next;
  TwoOptIncrEval incr;
  RouteEval eval;
  WatchedClimber::registry.clear();
  WatchedClimber::clones = 0;
  WatchedClimber original(init, next, incr, eval);
  std::unique_ptr<qhMultiStart<Route>> multiStart;
  vyPop<Route> pop = randomRoutes(12, 17);
  for (Route& r : pop)
    eval(r);
  const vyPop<Route> sent = pop;
  runCycle(
    "spread.xml",
    serviceOf(multiStart, original),
    [&] { (*multiStart)(pop); });

  // On every process: the original never ran, and each copy ran on one thread only.
  EXPECT_TRUE(original.threads.empty());
  for (WatchedClimber* w : WatchedClimber::registry)
    EXPECT_LE(w->threads.size(), 1u);
  EXPECT_LE(WatchedClimber::clones.load(), static_cast<int>(numberOfLocalWorkers()));
  multiStart.reset(); // deletes the copies
  if (getNodeRank() == requester)
    expectClimbedInPlace(pop, sent);
}

// An explorer that is not the climber's move loop: a climber over it has no
// copy, so the workers of a process must share it one climb at a time (under
// ThreadSanitizer two climbs through its one selector would show).
struct WrappedExplorer : lqMoveExpl<TwoOpt>
{
  lqHCMoveLoopExpl<TwoOpt> loop;
  WrappedExplorer(TwoOptInit& i, TwoOptNext& n, TwoOptIncrEval& c, lqBestImprSelect<TwoOpt>& s) : loop(i, n, c, s) {}
  void operator()(const Route& current, Route& next) override { loop(current, next); }
};

TEST(MultiStart, SharesAClimberThatCannotBeCopiedOneClimbAtATime)
{
  setCities(40, 19);
  TwoOptInit init;
  TwoOptNext next;
  TwoOptIncrEval incr;
  RouteEval eval;
  lqBestImprSelect<TwoOpt> select;
  WrappedExplorer explorer(init, next, incr, select);
  lqHC<TwoOpt> climber(explorer, eval);
  std::unique_ptr<qhMultiStart<Route>> multiStart;
  vyPop<Route> pop = randomRoutes(8, 23);
  const vyPop<Route> sent = pop;
  runCycle("spread.xml", serviceOf(multiStart, climber), [&] { (*multiStart)(pop); });
  if (getNodeRank() == requester)
    expectClimbedInPlace(pop, sent);
}

// An algorithm without clone() that counts its runs by read, pause, write:
// two runs at once lose a count (and ThreadSanitizer reports the race).
struct SlowCounter
{
  int runs = 0;
  bool operator()(Route&)
  {
    const int seen = runs;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    runs = seen + 1;
    return true;
  }
};

TEST(MultiStart, RunsOneObjectBoundTwiceOneRunAtATime)
{
  setCities(12, 29);
  SlowCounter counter;
  std::unique_ptr<qhMultiStart<Route>> multiStart;
  vyPop<Route> pop = randomRoutes(8, 31);
  runCycle(
    "three-workers-rank0.xml",
    [&](Thread& owner) {
      multiStart.reset(new qhMultiStart<Route>(counter));
      multiStart->addAlgorithm(counter);
      multiStart->setOwner(owner);
    },
    [&] { (*multiStart)(pop); });
  // Every task ran on rank 0's three workers: 8 individuals, twice.
  EXPECT_EQ(counter.runs, getNodeRank() == 0 ? 16 : 0);
}

// A selector that inherits its base's clone(): a climber over it cannot be
// copied, and finding that out copies the selector, which must never happen
// while a worker climbs with it. So a process tries once, on its first
// worker's first task, and its other workers share the climber without
// trying (ThreadSanitizer would also report a later try as a race).
struct InheritedCloneSelect : lqBestImprSelect<TwoOpt>
{
};

// A climber that counts the attempts to copy it.
struct CountedCopies
{
  lqHC<TwoOpt>& climber;
  std::unique_ptr<lqHC<TwoOpt>> own; // a copy's climber
  static std::atomic<int> attempts;

  bool operator()(Route& r) { return climber(r); }
  std::unique_ptr<CountedCopies> clone() const
  {
    ++attempts;
    std::unique_ptr<lqHC<TwoOpt>> copy = climber.clone();
    std::unique_ptr<CountedCopies> counted(new CountedCopies{*copy, nullptr});
    counted->own = std::move(copy);
    return counted;
  }
};
std::atomic<int> CountedCopies::attempts{0};

TEST(MultiStart, FindsOnceThatAClimberCannotBeCopied)
{
  setCities(40, 37);
  TwoOptInit init;
  TwoOptNext next;
  TwoOptIncrEval incr;
  RouteEval eval;
  InheritedCloneSelect select;
  lqHC<TwoOpt> climber(init, next, incr, select, eval);
  EXPECT_THROW(climber.clone(), std::logic_error);
  CountedCopies counted{climber, nullptr};
  CountedCopies::attempts = 0;
  std::unique_ptr<qhMultiStart<Route>> multiStart;
  vyPop<Route> pop = randomRoutes(9, 41);
  const vyPop<Route> sent = pop;
  // Rank 0's three workers take the 9 tasks; the first three go out at once.
  runCycle("three-workers-rank0.xml", serviceOf(multiStart, counted), [&] { (*multiStart)(pop); });
  EXPECT_EQ(CountedCopies::attempts.load(), getNodeRank() == 0 ? 1 : 0);
  if (getNodeRank() == requester)
    expectClimbedInPlace(pop, sent);
}

// A genome whose gene 0 names its place; each algorithm appends its own mark.
typedef vyVector<int, int> Tagged;
struct Marker
{
  int id;
  std::vector<std::pair<int, int>>* log; // (algorithm, place), in execution order
  bool operator()(Tagged& t)
  {
    log->push_back(std::make_pair(id, t[0]));
    t.push_back(10 * id + t[0]);
    t.fitness(static_cast<int>(t.size()));
    return true;
  }
};

TEST(MultiStart, SendsTasksAlgorithmByAlgorithmAndKeepsTheLastResult)
{
  std::vector<std::pair<int, int>> log;
  Marker first{0, &log}, second{1, &log};
  std::unique_ptr<qhMultiStart<Tagged>> multiStart;
  vyPop<Tagged> pop;
  pop.resize(3);
  for (int i = 0; i < 3; ++i)
    pop[i].push_back(i);
  runCycle(
    "one-worker.xml", // one worker: tasks run in the order they are sent
    [&](Thread& owner) {
      multiStart.reset(new qhMultiStart<Tagged>(first));
      multiStart->addAlgorithm(second);
      multiStart->setOwner(owner);
    },
    [&] { (*multiStart)(pop); });
  if (getNodeRank() == 0)
  {
    const std::vector<std::pair<int, int>> order{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
    EXPECT_EQ(log, order);
  }
  if (getNodeRank() != requester)
    return;
  EXPECT_TRUE(log.empty()); // rank 1 has no worker
  for (int i = 0; i < 3; ++i)
  {
    // Algorithm 1's task left after algorithm 0's result had come back.
    const std::vector<int> genes{i, i, 10 + i};
    EXPECT_EQ(static_cast<const std::vector<int>&>(pop[i]), genes);
    EXPECT_EQ(pop[i].fitness(), 3);
  }
}

TEST(MultiStart, ASecondCallWorksOnItsOwnPopulationOnly)
{
  std::vector<std::pair<int, int>> log;
  Marker mark{1, &log};
  std::unique_ptr<qhMultiStart<Tagged>> multiStart;
  vyPop<Tagged> later, empty;
  later.resize(2);
  for (int i = 0; i < 2; ++i)
    later[i].push_back(5 + i);
  runCycle(
    "one-worker.xml",
    serviceOf(multiStart, mark),
    [&] {
      {
        vyPop<Tagged> first; // gone before the second call
        first.resize(4);
        for (int i = 0; i < 4; ++i)
          first[i].push_back(i);
        (*multiStart)(first);
      }
      (*multiStart)(empty);
      (*multiStart)(later);
    });
  if (getNodeRank() == 0)
  {
    EXPECT_EQ(log.size(), 6u);
  }
  if (getNodeRank() != requester)
    return;
  for (int i = 0; i < 2; ++i)
  {
    const std::vector<int> genes{5 + i, 15 + i};
    EXPECT_EQ(static_cast<const std::vector<int>&>(later[i]), genes);
  }
}

TEST(MultiStart, DropsAResultForAnIndexNotSent)
{
  std::vector<std::pair<int, int>> log;
  Marker mark{0, &log};
  CommandLine cl("spread.xml");
  qh::init(cl.argc, cl.argv);
  qhMultiStart<Tagged> multiStart(mark);
  receiveCrafted([] {
    Tagged t;
    t.push_back(1);
    pack(99u);
    pack(t);
  });
  testing::internal::CaptureStderr();
  multiStart.unpackResult();
  const std::string said = testing::internal::GetCapturedStderr();
  qh::finalize();
  EXPECT_NE(said.find("dropped a result for individual 99, which was not sent"), std::string::npos) << said;
}

} // namespace

int main(int argc, char** argv)
{
  ::testing::InitGoogleTest(&argc, argv);
  const int failed = RUN_ALL_TESTS();
  // A failure on any process fails the job.
  int any = 0;
  MPI_Allreduce(&failed, &any, 1, MPI_INT, MPI_MAX, MPI_COMM_WORLD);
  return any;
}
