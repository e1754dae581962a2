// Topologies, the migration's schedule and adapters, and the barrier's
// ordering, without an MPI job (MPI is linked, not started).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "complete_topo.h"
#include "cooperative.h"
#include "qhAsyncIslandMig.h"
#include "ring_topo.h"
#include "star_topo.h"
#include "synchron.h"
#include "vyContinuator.h"
#include "vyPeriodicContinue.h"
#include "vyReplace.h"
#include "vySelectOne.h"
#include "vySelector.h"
#include "vyVector.h"

namespace {

struct Coop : Cooperative {
  void pack() override {}
  void unpack() override {}
  void packSynchronizeReq() override {}
};

enum Kind { Ring, Star, Complete };

// Members a, b, c ... are added in that order; the expectations name them by
// letter, "-" standing for a cooperative that is no member.
struct NeighbourCase {
  const char* name;
  Kind kind;
  int members;
  int center; // for a star
  int asked;  // -1: a cooperative that is no member
  std::string from, to;
};

const NeighbourCase neighbourCases[] = {
    // A ring of one is its own neighbour both ways.
    {"ring of one", Ring, 1, 0, 0, "a", "a"},
    // Two on a ring: each is the other's only neighbour.
    {"ring of two", Ring, 2, 0, 1, "a", "a"},
    {"ring of three, first", Ring, 3, 0, 0, "c", "b"},
    {"ring of three, last", Ring, 3, 0, 2, "b", "a"},
    {"ring, not a member", Ring, 3, 0, -1, "", ""},
    // Star with centre c, members added a, b, c: a sends to c, c to a then b.
    {"star, centre last, leaf", Star, 3, 2, 0, "c", "c"},
    {"star, centre last, centre", Star, 3, 2, 2, "ab", "ab"},
    {"star, centre first, centre", Star, 3, 0, 0, "bc", "bc"},
    {"star, centre first, leaf", Star, 3, 0, 2, "a", "a"},
    {"complete of three", Complete, 3, 0, 1, "ac", "ac"},
    {"complete, not a member", Complete, 3, 0, -1, "abc", "abc"},
    {"complete of one", Complete, 1, 0, 0, "", ""},
};

std::string letters(const std::vector<Cooperative*>& list, const std::vector<Coop*>& members) {
  std::string s;
  for (Cooperative* c : list) {
    char l = '?';
    for (std::size_t i = 0; i < members.size(); ++i)
      if (members[i] == c)
        l = static_cast<char>('a' + i);
    s += l;
  }
  return s;
}

TEST(Topology, NeighbourLists) {
  for (const NeighbourCase& nc : neighbourCases) {
    RingTopology ring;
    StarTopology star;
    CompleteTopology complete;
    Topology* t = nc.kind == Ring ? static_cast<Topology*>(&ring)
                  : nc.kind == Star ? static_cast<Topology*>(&star)
                                    : &complete;
    std::vector<Coop> storage(nc.members);
    Coop outsider;
    std::vector<Coop*> members;
    for (Coop& c : storage) {
      members.push_back(&c);
      t->add(c);
    }
    if (nc.kind == Star)
      star.setCenter(storage[nc.center]);
    // Stale entries must go.
    std::vector<Cooperative*> from(2, &outsider), to(3, &outsider);
    t->setNeighbors(nc.asked < 0 ? &outsider : members[nc.asked], from, to);
    EXPECT_EQ(letters(from, members), nc.from) << nc.name;
    EXPECT_EQ(letters(to, members), nc.to) << nc.name;
  }
}

TEST(Topology, StarWithoutCentreRefusesToGiveNeighbours) {
  StarTopology star;
  Coop a, b;
  star.add(a);
  star.add(b);
  std::vector<Cooperative*> from, to;
  try {
    star.setNeighbors(&a, from, to);
    FAIL() << "no exception";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("StarTopology: no centre set"), std::string::npos) << e.what();
  }
}

// A topology that records when it is asked and names nobody to send to, so a
// step needs no runtime.
struct CountingTopology : Topology {
  std::vector<int> askedAt;
  int call = 0;
  void setNeighbors(Cooperative*, std::vector<Cooperative*>& from, std::vector<Cooperative*>& to) override {
    from.clear();
    to.clear();
    askedAt.push_back(call);
  }
};

typedef vyVector<double, int> Tagged;

struct NoSelect : selector<vyPop<Tagged>> {
  void operator()(vyPop<Tagged>&) override { ADD_FAILURE() << "selected with nobody to send to"; }
};
struct NoReplace : replacement<vyPop<Tagged>> {
  void operator()(vyPop<Tagged>&) override { ADD_FAILURE() << "nothing has arrived"; }
};

TEST(Migration, PeriodFiveMigratesAtCallsFiveTenFifteen) {
  vyPop<Tagged> pop;
  vyPeriodicContinue<Tagged> every5(5);
  vyContinuator<Tagged> cont(every5, pop);
  NoSelect select;
  NoReplace replace;
  CountingTopology topology;
  qhAsyncIslandMig<vyPop<Tagged>> mig(cont, select, replace, topology);
  vyUpdater& asUpdater = mig; // the checkpoint's view
  for (topology.call = 1; topology.call <= 17; ++topology.call)
    asUpdater();
  EXPECT_EQ(topology.askedAt, (std::vector<int>{5, 10, 15}));
}

// Picks the best; precomputes it in setup, so a pick without setup on the
// current population would return a stale one.
struct BestOnSetup : vySelectOne<Tagged> {
  const Tagged* best = nullptr;
  int setups = 0;
  void setup(const vyPop<Tagged>& pop) override {
    ++setups;
    best = &pop[0];
    for (const Tagged& t : pop)
      if (t.fitness() > best->fitness())
        best = &t;
  }
  const Tagged& operator()(const vyPop<Tagged>&) override { return *best; }
};

Tagged tagged(int tag, double fit) {
  Tagged t;
  t.push_back(tag);
  t.fitness(fit);
  return t;
}

TEST(Migration, SelectorSetsUpOnTheCurrentPopulationAndSizesTheEmigrants) {
  vyPop<Tagged> pop;
  pop.push_back(tagged(1, 1.0));
  pop.push_back(tagged(2, 5.0));
  BestOnSetup best;
  vySelector<Tagged, vyPop<Tagged>> select(best, 2, pop);
  vyPop<Tagged> emigrants;
  emigrants.push_back(tagged(9, 0.0));
  emigrants.push_back(tagged(9, 0.0));
  emigrants.push_back(tagged(9, 0.0));
  select(emigrants);
  ASSERT_EQ(emigrants.size(), 2u);
  EXPECT_EQ(emigrants[0][0], 2);
  EXPECT_EQ(emigrants[1][0], 2);
  // The island changed: the next selection sees its new best.
  pop[0].fitness(9.0);
  select(emigrants);
  EXPECT_EQ(emigrants[0][0], 1);
  EXPECT_EQ(best.setups, 2);
}

TEST(Migration, PackingWithNothingQueuedEndsTheProcess) {
  vyPop<Tagged> pop;
  vyPeriodicContinue<Tagged> every1(1);
  vyContinuator<Tagged> cont(every1, pop);
  NoSelect select;
  NoReplace replace;
  RingTopology ring;
  qhAsyncIslandMig<vyPop<Tagged>> mig(cont, select, replace, ring);
  EXPECT_EXIT(mig.pack(), ::testing::ExitedWithCode(1), "has no emigrants queued");
}

SyncRequest request(std::vector<std::pair<unsigned, unsigned>> entries) {
  SyncRequest r;
  for (auto& e : entries) {
    SyncEntry s;
    s.runner = e.first;
    s.coop = e.second;
    r.first.push_back(s);
  }
  r.second = 1;
  return r;
}

TEST(Barrier, RequestsAreTheSameSynchronisationByTheirRunnersInOrder) {
  SyncCompare less;
  auto same = [&](const SyncRequest& a, const SyncRequest& b) { return !less(a, b) && !less(b, a); };
  // Keys and counts take no part.
  SyncRequest keysDiffer = request({{1, 7}, {2, 8}});
  keysDiffer.second = 3;
  EXPECT_TRUE(same(request({{1, 1}, {2, 2}}), keysDiffer));
  // The order of the runners does.
  EXPECT_FALSE(same(request({{1, 1}, {2, 2}}), request({{2, 2}, {1, 1}})));
  EXPECT_TRUE(less(request({{1, 1}, {2, 2}}), request({{2, 2}, {1, 1}})));
  // Fewer members first, whatever the runners.
  EXPECT_TRUE(less(request({{9, 1}}), request({{1, 1}, {1, 1}})));
  EXPECT_FALSE(less(request({{1, 1}, {1, 1}}), request({{9, 1}})));
}

} // namespace
