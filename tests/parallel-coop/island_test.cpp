// Island migration as real MPI jobs. One harness runs a table of deployments:
// each island's emigrant carries its tag (source island, step, position of
// the destination in the source's list), and a recording replacement keeps
// what arrived. The CTest entries pick the rows of their job size with
// --gtest_filter (Islands2, Islands3, Islands4).
#include <gtest/gtest.h>
#include <mpi.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "complete_topo.h"
#include "qhAsyncIslandMig.h"
#include "qhEvalFunc.h"
#include "qhPopEval.h"
#include "qhWrapper.h"
#include "qh_fin.h"
#include "qh_init.h"
#include "qh_run.h"
#include "ring_topo.h"
#include "runtime_test_util.h"
#include "star_topo.h"
#include "synchron.h"
#include "vyCheckPoint.h"
#include "vyCommaReplacement.h"
#include "vyContinuator.h"
#include "vyDetTournamentSelect.h"
#include "vyEasyEA.h"
#include "vyGenContinue.h"
#include "vyInit.h"
#include "vyMonOp.h"
#include "vyPeriodicContinue.h"
#include "vyPlusReplacement.h"
#include "vyQuadOp.h"
#include "vyRNG.h"
#include "vyReplace.h"
#include "vySGATransform.h"
#include "vySelectMany.h"
#include "vySelector.h"
#include "vyVector.h"

namespace {

// Genes: source island, step, position of the destination in its list.
typedef vyVector<double, int> Tagged;
typedef vyPop<Tagged> Pop;
typedef qhAsyncIslandMig<Pop> Migration;

enum Kind { Ring, Star, Complete };

// The neighbours each island must send to, written out from the topologies'
// rules (islands numbered in add order).
std::vector<int> expectedTo(Kind kind, int n, int i, int center) {
  std::vector<int> to;
  if (kind == Ring) {
    to.push_back((i + 1) % n);
  } else if (kind == Star && i != center) {
    to.push_back(center);
  } else {
    for (int j = 0; j < n; ++j)
      if (j != i)
        to.push_back(j);
  }
  return to;
}

struct Tag {
  int source, step, position;
  bool duringRun; // applied by the island's own steps
  int appliedAtStep;
};

struct Island;

// Fills one emigrant with the island's tag; positions count the calls of one step.
struct TagSelector : selector<Pop> {
  Island& island;
  explicit TagSelector(Island& i) : island(i) {}
  void operator()(Pop& emigrants) override;
};

struct RecordingReplace : replacement<Pop> {
  Island& island;
  explicit RecordingReplace(Island& i) : island(i) {}
  void operator()(Pop& immigrants) override;
};

struct Island {
  int index;
  unsigned steps;
  Pop pop; // never changed: the selector makes the emigrants
  vyPeriodicContinue<Tagged> periodic;
  vyContinuator<Tagged> cont;
  TagSelector select;
  RecordingReplace replace;
  std::unique_ptr<Migration> mig;
  std::unique_ptr<FnRunner> runner;

  int step = 0, lastStep = -1, position = 0;
  bool finished = false;
  std::vector<int> sentPositions; // per send: (step, position) flattened
  std::vector<Tag> received;

  Island(int index, unsigned steps, unsigned period)
      : index(index), steps(steps), periodic(period), cont(periodic, pop), select(*this),
        replace(*this) {}

  // The runner's algorithm: `steps` checkpoint calls.
  void run() {
    for (step = 1; step <= static_cast<int>(steps); ++step)
      (*mig)();
    finished = true;
  }
};

void TagSelector::operator()(Pop& emigrants) {
  if (island.step != island.lastStep) {
    island.lastStep = island.step;
    island.position = 0;
  }
  Tagged t;
  t.push_back(island.index);
  t.push_back(island.step);
  t.push_back(island.position);
  t.fitness(island.step);
  island.sentPositions.push_back(island.step);
  island.sentPositions.push_back(island.position++);
  emigrants.assign(1, t);
}

void RecordingReplace::operator()(Pop& immigrants) {
  for (const Tagged& t : immigrants)
    island.received.push_back(Tag{t[0], t[1], t[2], !island.finished, island.step});
}

struct Deployment {
  const char* name;
  int np;
  const char* schema;
  Kind kind;
  int center;
  std::vector<unsigned> steps; // per island
  unsigned period;
  const char* extra = nullptr; // a runtime option
};

const std::vector<Deployment> deployments = {
    {"ring of two", 2, "islands2.xml", Ring, 0, {30, 30}, 1},
    {"star of two", 2, "islands2.xml", Star, 1, {30, 30}, 2},
    {"complete of two", 2, "islands2.xml", Complete, 0, {30, 30}, 1},
    // Both on rank 1: the messages go through MPI to the same process.
    {"two islands on one process", 2, "pair_on_one.xml", Ring, 0, {25, 25}, 1},
    // Steps 5, 10, 15: the last emigrants come back after the last step.
    {"ring of one through MPI", 2, "ring_of_one.xml", Ring, 0, {15}, 5},
    // One island ends at once, the other sends to it for long after.
    {"very unequal generation counts", 2, "islands2.xml", Ring, 0, {1, 400}, 1},
    {"ring of three", 3, "islands3.xml", Ring, 0, {20, 25, 30}, 2},
    {"star of three, centre last", 3, "islands3.xml", Star, 2, {20, 25, 30}, 1},
    {"complete of three", 3, "islands3.xml", Complete, 0, {30, 20, 25}, 2},
    {"ring of four", 4, "islands4.xml", Ring, 0, {10, 20, 30, 40}, 3},
    {"star of four, centre first", 4, "islands4.xml", Star, 0, {40, 30, 20, 10}, 1},
    {"complete of four", 4, "islands4.xml", Complete, 0, {20, 20, 20, 20}, 1},
    {"ring of three with debug lines", 3, "islands3.xml", Ring, 0, {12, 12, 12}, 3, "--debug=true"},
};

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t countLines(const std::string& log, const std::string& msg) {
  size_t n = 0;
  for (size_t at = log.find("]: " + msg + "\n"); at != std::string::npos; at = log.find("]: " + msg + "\n", at + 1))
    ++n;
  return n;
}

// One run of a deployment; every check is made on the process of the island
// concerned (its messages reach only the process of its runner).
void runDeployment(const Deployment& d) {
  SCOPED_TRACE(d.name);
  std::vector<std::string> extra;
  if (d.extra)
    extra.push_back(d.extra);
  CommandLine cl(d.schema, extra);
  qh::init(cl.argc, cl.argv);
  const int n = static_cast<int>(d.steps.size());
  RingTopology ring;
  StarTopology star;
  CompleteTopology complete;
  Topology& topology = d.kind == Ring ? static_cast<Topology&>(ring)
                       : d.kind == Star ? static_cast<Topology&>(star)
                                        : complete;
  std::vector<std::unique_ptr<Island>> islands;
  for (int i = 0; i < n; ++i) {
    islands.emplace_back(new Island(i, d.steps[i], d.period));
    Island& is = *islands.back();
    is.runner.reset(new FnRunner([&is] { is.run(); }));
    is.mig.reset(new Migration(is.cont, is.select, is.replace, topology));
    is.mig->setOwner(*is.runner);
  }
  star.setCenter(*islands[d.center]->mig);
  qh::run();
  qh::finalize();
  // Read before the leftovers are applied below, which may log too.
  const std::string log = d.extra ? readFile("./log//" + std::to_string(getNodeRank())) : "";

  size_t sends = 0, appliedDuringRun = 0;
  for (int j = 0; j < n; ++j) {
    Island& is = *islands[j];
    if (!is.runner->isAssignedLocally()) {
      EXPECT_TRUE(is.received.empty() && is.sentPositions.empty()) << "island " << j << " is not run here";
      continue;
    }
    EXPECT_EQ(is.runner->runs, 1);
    // Left over after the last step: still queued, applied now.
    is.mig->immigrate();
    // The sender's side: at each migration step, one emigrant per neighbour, in list order.
    const std::vector<int> to = expectedTo(d.kind, n, j, d.center);
    std::vector<int> sent;
    for (unsigned s = d.period; s <= d.steps[j]; s += d.period)
      for (size_t k = 0; k < to.size(); ++k) {
        sent.push_back(static_cast<int>(s));
        sent.push_back(static_cast<int>(k));
      }
    EXPECT_EQ(is.sentPositions, sent) << "island " << j << ": (step, position) of each send";
    sends += to.size() * (d.steps[j] / d.period);
    // The receiver's side: from each source that names it, every emigrant
    // once, in step order, sent to the position that names this island.
    for (int i = 0; i < n; ++i) {
      const std::vector<int> toOfI = expectedTo(d.kind, n, i, d.center);
      std::vector<int> expected, got;
      for (size_t k = 0; k < toOfI.size(); ++k)
        if (toOfI[k] == j)
          for (unsigned s = d.period; s <= d.steps[i]; s += d.period) {
            expected.push_back(static_cast<int>(s));
            expected.push_back(static_cast<int>(k));
          }
      for (const Tag& t : is.received)
        if (t.source == i) {
          got.push_back(t.step);
          got.push_back(t.position);
        }
      EXPECT_EQ(got, expected) << "island " << j << " from island " << i << ": (step, position)";
    }
    for (const Tag& t : is.received)
      appliedDuringRun += t.duringRun ? 1 : 0;
  }
  if (d.extra) {
    // Only the islands' threads write these lines.
    EXPECT_EQ(countLines(log, "sending some emigrants."), sends);
    EXPECT_EQ(countLines(log, "receiving some immigrants."), appliedDuringRun);
  }
}

void runDeployments(int np) {
  for (const Deployment& d : deployments)
    if (d.np == np)
      runDeployment(d);
}

TEST(Islands2, Deployments) { runDeployments(2); }
TEST(Islands3, Deployments) { runDeployments(3); }
TEST(Islands4, Deployments) { runDeployments(4); }

// Island 1's first generation waits until island 2, on the same process, has
// made all its steps: nothing in the migration waits for another island.
TEST(Islands2, AnIslandRunsWhileItsNeighbourHasNotStarted) {
  CommandLine cl("pair_on_one.xml");
  qh::init(cl.argc, cl.argv);
  RingTopology ring;
  Island a(0, 10, 1), b(1, 10, 1);
  std::promise<void> bDone;
  std::shared_future<void> bDoneF = bDone.get_future().share();
  FnRunner ra([&] {
    bDoneF.wait();
    a.run();
  });
  FnRunner rb([&] {
    b.run();
    bDone.set_value();
  });
  a.mig.reset(new Migration(a.cont, a.select, a.replace, ring));
  b.mig.reset(new Migration(b.cont, b.select, b.replace, ring));
  a.mig->setOwner(ra);
  b.mig->setOwner(rb);
  qh::run();
  qh::finalize();
  if (getNodeRank() != 1)
    return;
  // b's steps ended before a sent anything: every one of a's emigrants
  // reached b after its last step, still queued.
  EXPECT_TRUE(b.received.empty());
  b.mig->immigrate();
  EXPECT_EQ(b.received.size(), 10u);
  // a took in what b had sent, at its steps or after them.
  a.mig->immigrate();
  ASSERT_EQ(a.received.size(), 10u);
  for (int s = 0; s < 10; ++s)
    EXPECT_EQ(a.received[s].step, s + 1);
}

// Migration behind a barrier of every island: nobody passes the barrier of
// step s before every island has asked for it.
struct SyncMigration : Migration {
  using Migration::Migration;
  std::vector<Cooperative*> all;
  void packSynchronizeReq() override { packSynchronRequest(all); }
  void notifySynchronized() override { resume(); }
};

long long monotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

TEST(Islands4, IslandsPassingABarrierBeforeEachMigrationStayInLockstep) {
  const int steps = 15, n = 4;
  CommandLine cl("islands4.xml");
  qh::init(cl.argc, cl.argv);
  RingTopology ring;
  std::vector<std::unique_ptr<Island>> islands;
  std::vector<SyncMigration*> migs;
  for (int i = 0; i < n; ++i) {
    islands.emplace_back(new Island(i, steps, 1));
    islands.back()->runner.reset(new FnRunner);
  }
  for (int i = 0; i < n; ++i) {
    Island& is = *islands[i];
    SyncMigration* m = new SyncMigration(is.cont, is.select, is.replace, ring);
    is.mig.reset(m);
    migs.push_back(m);
    m->setOwner(*is.runner);
  }
  std::vector<long long> asked(steps), released(steps);
  for (int i = 0; i < n; ++i) {
    migs[i]->all.assign(migs.begin(), migs.end());
    Island& is = *islands[i];
    SyncMigration& m = *migs[i];
    is.runner->body = [&, i] {
      for (is.step = 1; is.step <= steps; ++is.step) {
        if (i == 2) // one slow island
          std::this_thread::sleep_for(std::chrono::milliseconds(3));
        asked[is.step - 1] = monotonicNs();
        m.synchronizeCoopEx();
        m.stop();
        released[is.step - 1] = monotonicNs();
        m();
      }
      is.finished = true;
    };
  }
  qh::run();
  qh::finalize();
  // One island per rank: gather every island's times (the clock is the
  // machine's, the same for every process of the job).
  std::vector<long long> allAsked(steps * n), allReleased(steps * n);
  MPI_Allgather(asked.data(), steps, MPI_LONG_LONG, allAsked.data(), steps, MPI_LONG_LONG, MPI_COMM_WORLD);
  MPI_Allgather(released.data(), steps, MPI_LONG_LONG, allReleased.data(), steps, MPI_LONG_LONG, MPI_COMM_WORLD);
  for (int s = 0; s < steps; ++s)
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        EXPECT_GE(allReleased[i * steps + s], allAsked[j * steps + s])
            << "island " << i << " passed barrier " << s + 1 << " before island " << j << " asked";
  // Every emigrant still arrives once, in order.
  Island& mine = *islands[getNodeRank()];
  mine.mig->immigrate();
  ASSERT_EQ(mine.received.size(), static_cast<size_t>(steps));
  for (int s = 0; s < steps; ++s)
    EXPECT_EQ(mine.received[s].step, s + 1);
  EXPECT_TRUE(syncRunners.empty());
}

// ---- vyEasyEA islands evaluating through qhPopEval (OneMax on bits) ----

typedef vyVector<double, bool> Bits;
const unsigned kBits = 32;

double oneMax(const Bits& b) {
  double ones = 0;
  for (bool bit : b)
    ones += bit ? 1 : 0;
  return ones;
}

struct RandomBits : vyInit<Bits> {
  void operator()(Bits& b) override {
    b.assign(kBits, false);
    for (size_t i = 0; i < kBits; ++i)
      b[i] = vy::rng.flip(0.5);
    b.invalidate();
  }
};

struct OnePoint : vyQuadOp<Bits> {
  bool operator()(Bits& a, Bits& b) override {
    unsigned cut = 1 + vy::rng.random(kBits - 1);
    for (unsigned i = cut; i < kBits; ++i) {
      bool t = a[i];
      a[i] = b[i];
      b[i] = t;
    }
    return true;
  }
};

struct FlipOne : vyMonOp<Bits> {
  bool operator()(Bits& b) override {
    size_t i = vy::rng.random(kBits);
    b[i] = !b[i];
    return true;
  }
};

// Counts what the island takes in, then merges it through the engine's replacement.
struct CountingReplace : vyReplacement<Bits> {
  vyPlusReplacement<Bits> plus;
  size_t populations = 0, individuals = 0;
  bool allValid = true;
  void operator()(vyPop<Bits>& island, vyPop<Bits>& immigrants) override {
    ++populations;
    individuals += immigrants.size();
    for (const Bits& b : immigrants)
      allValid = allValid && !b.invalid() && b.fitness() == oneMax(b);
    plus(island, immigrants);
  }
};

struct EAIsland {
  vyPop<Bits> pop;
  vyGenContinue<Bits> gens;
  vyCheckPoint<Bits> checkpoint;
  qhEvalFunc<Bits, double, const Bits&> eval;
  qhPopEval<Bits> popEval;
  vyDetTournamentSelect<Bits> tournament;
  vySelectMany<Bits> select;
  OnePoint xover;
  FlipOne mutation;
  vySGATransform<Bits> transform;
  vyCommaReplacement<Bits> comma;
  vyEasyEA<Bits> ea;
  vyPeriodicContinue<Bits> every;
  vyContinuator<Bits> cont;
  vyDetTournamentSelect<Bits> pickEmigrant;
  vySelector<Bits, vyPop<Bits>> emigrants;
  CountingReplace merge;
  vyReplace<Bits, vyPop<Bits>> immigrants;
  qhWrapper runner;

  EAIsland(unsigned generations, unsigned period, RandomBits& init)
      : pop(20, init), gens(generations), checkpoint(gens), eval(oneMax), popEval(eval), tournament(2),
        select(tournament), transform(xover, 0.8, mutation, 0.5), ea(checkpoint, popEval, select, transform, comma),
        every(period), cont(every, pop), pickEmigrant(3), emigrants(pickEmigrant, 2, pop),
        immigrants(merge, pop), runner(ea, pop) {
    popEval.setOwner(runner);
  }
};

TEST(Islands3, EasyEAIslandsEvaluatingThroughTheWorkers) {
  CommandLine cl("islands_eval.xml");
  qh::init(cl.argc, cl.argv);
  vy::rng.reseed(7);
  RandomBits init;
  const unsigned gens[] = {30, 12}, period = 3;
  EAIsland a(gens[0], period, init), b(gens[1], period, init);
  RingTopology ring;
  qhAsyncIslandMig<vyPop<Bits>> ma(a.cont, a.emigrants, a.immigrants, ring), mb(b.cont, b.emigrants, b.immigrants, ring);
  ma.setOwner(a.runner);
  mb.setOwner(b.runner);
  a.checkpoint.add(ma);
  b.checkpoint.add(mb);
  qh::run();
  qh::finalize();
  EAIsland* mine = getNodeRank() == 1 ? &a : getNodeRank() == 2 ? &b : nullptr;
  if (!mine)
    return;
  qhAsyncIslandMig<vyPop<Bits>>& m = mine == &a ? ma : mb;
  m.immigrate();
  const unsigned other = gens[mine == &a ? 1 : 0];
  // The checkpoint runs once per generation: other / period migrations.
  EXPECT_EQ(mine->merge.populations, other / period);
  EXPECT_EQ(mine->merge.individuals, 2 * (other / period));
  EXPECT_TRUE(mine->merge.allValid) << "an immigrant came with a wrong fitness";
  EXPECT_EQ(mine->pop.size(), 20u);
  for (const Bits& ind : mine->pop) {
    EXPECT_FALSE(ind.invalid());
    EXPECT_EQ(ind.fitness(), oneMax(ind));
  }
}

} // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
