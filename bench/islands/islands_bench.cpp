// Cost of island migration and of one barrier round, as a job of 4 processes.
//
// Islands: 4 vyEasyEA OneMax islands (the engine benchmark's settings: 100
// bits, population 100, deterministic tournament of 3, one-point crossover at
// 0.8, bit-flip mutation at 1/100 per bit, comma replacement), one per rank,
// on a ring; one emigrant (tournament of 3) replaces the worst individual.
// Variants: migration every generation, every 10th, and the same job whose
// continuator never lets it migrate. Each variant runs `repeats` times,
// alternated; the figure is the slowest island's algorithm time, fastest run.
//
// Barrier: 4 members, one per rank, pass `rounds` barriers one after the
// other (request to release); the members wait active (the runner's thread
// stays active, as a plain stop() leaves it) or passive (marked passive until
// the release, as qhPopEval does). Printed beside MPI_Barrier over the same
// ranks.
//
//   mpiexec -n 4 islands_bench [--quick] [schema]
//
// Exits non-zero when the variants did not do the same work (generations,
// evaluations, fitnesses that match their genomes, every emigrant arrived).
#include <mpi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "comm.h"
#include "island_bits.h"
#include "qhAsyncIslandMig.h"
#include "qh_fin.h"
#include "qh_init.h"
#include "qh_run.h"
#include "qhWrapper.h"
#include "ring_topo.h"
#include "rmc/mpi/node.h"
#include "runner.h"
#include "synchron.h"
#include "vyCheckPoint.h"
#include "vyCommaReplacement.h"
#include "vyContinuator.h"
#include "vyDetTournamentSelect.h"
#include "vyEasyEA.h"
#include "vyPeriodicContinue.h"
#include "vyRNG.h"
#include "vyReplace.h"
#include "vySGATransform.h"
#include "vySSGAWorseReplacement.h"
#include "vySelectMany.h"
#include "vySelector.h"

namespace {

const unsigned kBits = 100;
const unsigned kPopSize = 100;
const int kIslands = 4;

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Counts generations without printing.
struct Generations : vyContinue<Bits> {
  explicit Generations(unsigned n) : left(n) {}
  bool operator()(const vyPop<Bits>&) override {
    ++done;
    return --left > 0;
  }
  unsigned left, done = 0;
};

// Never lets the island migrate: the job without migration.
struct Never : continuator {
  bool check() override { return true; }
};

// Counts the immigrants before merging them.
struct CountingReplace : vyReplacement<Bits> {
  vySSGAWorseReplacement<Bits> worse;
  unsigned long received = 0;
  void operator()(vyPop<Bits>& pop, vyPop<Bits>& immigrants) override {
    received += immigrants.size();
    worse(pop, immigrants);
  }
};

// The island's migration step, timed on its own thread.
struct TimedStep : vyUpdater {
  vyUpdater* inner = nullptr;
  double seconds = 0;
  void operator()() override {
    double t0 = now();
    (*inner)();
    seconds += now() - t0;
  }
};

struct Island {
  vyPop<Bits> pop;
  OneMaxEval eval;
  Generations gens;
  vyCheckPoint<Bits> checkpoint;
  vyDetTournamentSelect<Bits> tournament{3};
  vySelectMany<Bits> select{tournament, 1.0, true};
  OnePointCrossover crossover;
  BitFlip mutation{1.0 / kBits};
  vySGATransform<Bits> transform{crossover, 0.8, mutation, 1.0};
  vyCommaReplacement<Bits> comma;
  vyEasyEA<Bits> ea{checkpoint, eval, select, transform, comma};
  vyPeriodicContinue<Bits> periodic;
  vyContinuator<Bits> every{periodic, pop};
  Never never;
  vyDetTournamentSelect<Bits> pickEmigrant{3};
  vySelector<Bits, vyPop<Bits>> emigrants{pickEmigrant, 1, pop};
  CountingReplace merge;
  vyReplace<Bits, vyPop<Bits>> immigrants{merge, pop};
  TimedStep step;
  double seconds = 0;

  Island(unsigned generations, unsigned period, RandomBits& init)
      : pop(kPopSize, init), gens(generations), checkpoint(gens), periodic(period ? period : 1) {}

  void operator()(vyPop<Bits>& p) {
    double t0 = now();
    ea(p);
    seconds = now() - t0;
  }
};

struct Outcome {
  double seconds = 0;   // slowest island
  double migrating = 0; // largest share of an island's time spent in its migration steps
  bool sameWork = true;
};

// One run of the four islands (period 0: never migrating). The island of
// this rank reports; the checks and the time are combined over the job.
Outcome runIslands(const char* schema, unsigned generations, unsigned period, unsigned seed) {
  std::string opt = std::string("--schema=") + schema;
  std::vector<char*> args = {const_cast<char*>("islands_bench"), &opt[0], nullptr};
  int argc = 2;
  char** argv = args.data();
  qh::init(argc, argv);
  if (getNumberOfNodes() != kIslands)
    fatalError("islands_bench: run it as a job of " + std::to_string(kIslands) + " processes");
  vy::rng.reseed(seed + getNodeRank());
  RandomBits init(kBits);
  std::vector<std::unique_ptr<Island>> islands;
  std::vector<std::unique_ptr<qhWrapper>> runners;
  for (int i = 0; i < kIslands; ++i) {
    islands.emplace_back(new Island(generations, period, init));
    runners.emplace_back(new qhWrapper(*islands.back(), islands.back()->pop));
  }
  RingTopology ring;
  std::vector<std::unique_ptr<qhAsyncIslandMig<vyPop<Bits>>>> migs;
  for (int i = 0; i < kIslands; ++i) {
    Island& is = *islands[i];
    continuator& when = period ? static_cast<continuator&>(is.every) : is.never;
    migs.emplace_back(new qhAsyncIslandMig<vyPop<Bits>>(when, is.emigrants, is.immigrants, ring));
    migs.back()->setOwner(*runners[i]);
    is.step.inner = migs.back().get();
    is.checkpoint.add(is.step);
  }
  qh::run();
  qh::finalize();

  Island& mine = *islands[getNodeRank()];
  migs[getNodeRank()]->immigrate(); // what arrived after the last generation
  bool ok = mine.gens.done == generations && mine.eval.calls == kPopSize * (generations + 1) &&
            mine.pop.size() == kPopSize && mine.merge.received == (period ? generations / period : 0);
  for (const Bits& b : mine.pop)
    ok = ok && !b.invalid() && b.fitness() == ones(b);
  double worst = 0, share = mine.step.seconds / mine.seconds, worstShare = 0;
  int good = ok ? 1 : 0, allGood = 0;
  MPI_Allreduce(&mine.seconds, &worst, 1, MPI_DOUBLE, MPI_MAX, MPI_COMM_WORLD);
  MPI_Allreduce(&share, &worstShare, 1, MPI_DOUBLE, MPI_MAX, MPI_COMM_WORLD);
  MPI_Allreduce(&good, &allGood, 1, MPI_INT, MPI_MIN, MPI_COMM_WORLD);
  Outcome o;
  o.seconds = worst;
  o.migrating = worstShare;
  o.sameWork = allGood == 1;
  return o;
}

struct Member : Cooperative {
  std::vector<Cooperative*> all;
  bool passive = false;
  void pack() override {}
  void unpack() override {}
  void packSynchronizeReq() override { packSynchronRequest(all); }
  void notifySynchronized() override {
    if (passive)
      getOwner()->setActive();
    resume();
  }
};

struct MemberRunner : Runner {
  Member* member = nullptr;
  unsigned rounds = 0;
  double seconds = 0;
  void run() override {
    double t0 = now();
    for (unsigned r = 0; r < rounds; ++r) {
      if (member->passive)
        setPassive();
      member->synchronizeCoopEx();
      member->stop();
    }
    seconds = now() - t0;
  }
};

// Seconds per barrier round (slowest member).
double barrierRound(const char* schema, unsigned rounds, bool passive) {
  std::string opt = std::string("--schema=") + schema;
  std::vector<char*> args = {const_cast<char*>("islands_bench"), &opt[0], nullptr};
  int argc = 2;
  char** argv = args.data();
  qh::init(argc, argv);
  std::vector<std::unique_ptr<MemberRunner>> runners;
  std::vector<std::unique_ptr<Member>> members;
  for (int i = 0; i < kIslands; ++i)
    runners.emplace_back(new MemberRunner);
  for (int i = 0; i < kIslands; ++i) {
    members.emplace_back(new Member);
    members.back()->setOwner(*runners[i]);
    members.back()->passive = passive;
    runners[i]->member = members.back().get();
    runners[i]->rounds = rounds;
  }
  for (auto& m : members)
    for (auto& o : members)
      m->all.push_back(o.get());
  qh::run();
  qh::finalize();
  double worst = 0;
  MPI_Allreduce(&runners[getNodeRank()]->seconds, &worst, 1, MPI_DOUBLE, MPI_MAX, MPI_COMM_WORLD);
  return worst / rounds;
}

double mpiBarrierRound(unsigned rounds) {
  MPI_Barrier(MPI_COMM_WORLD);
  double t0 = now();
  for (unsigned r = 0; r < rounds; ++r)
    MPI_Barrier(MPI_COMM_WORLD);
  double mine = (now() - t0) / rounds, worst = 0;
  MPI_Allreduce(&mine, &worst, 1, MPI_DOUBLE, MPI_MAX, MPI_COMM_WORLD);
  return worst;
}

} // namespace

int main(int argc, char** argv) {
  bool quick = false;
  const char* schema = VY_BENCH_SCHEMA;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0)
      quick = true;
    else
      schema = argv[i];
  }
  const unsigned generations = quick ? 20 : 2000, repeats = quick ? 1 : 9, rounds = quick ? 20 : 2000;
  const unsigned periods[] = {0, 10, 1};
  double best[3] = {1e300, 1e300, 1e300}, share[3] = {1, 1, 1};
  bool same = true;
  for (unsigned rep = 0; rep < repeats; ++rep)
    for (int v = 0; v < 3; ++v) {
      Outcome o = runIslands(schema, generations, periods[v], 1000 + rep);
      same = same && o.sameWork;
      best[v] = std::min(best[v], o.seconds);
      share[v] = std::min(share[v], o.migrating);
    }
  const double active = barrierRound(schema, rounds, false);
  const double passive = barrierRound(schema, rounds, true);
  const double mpi = mpiBarrierRound(rounds);
  if (getNodeRank() == 0) {
    if (!same) {
      std::printf("MISMATCH: the variants did not do the same work\n");
    } else {
      std::printf("islands: %u generations, best of %u runs (slowest island)\n", generations, repeats);
      std::printf("  variant           wall      against never   in migration steps\n");
      for (int v = 0; v < 3; ++v)
        std::printf("  %-15s %8.3f ms  %+6.1f %%        %5.2f %%\n",
                    v == 0 ? "never migrating" : v == 1 ? "period 10" : "period 1", best[v] * 1e3,
                    (best[v] / best[0] - 1) * 100, share[v] * 100);
      std::printf("barrier of 4 members on 4 ranks, %u rounds (poll period %.3f ms)\n", rounds,
                  COMMUNICATOR_POLL_NS / 1e6);
      std::printf("  members waiting active   %8.1f us per round\n", active * 1e6);
      std::printf("  members waiting passive  %8.1f us per round\n", passive * 1e6);
      std::printf("  MPI_Barrier              %8.1f us per round\n", mpi * 1e6);
    }
  }
  return same ? 0 : 1;
}
