// Flow-shop parts: the evaluation on schedules worked out by hand and its
// refusals, and the crossover against a replay of its draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "FlowShop.h"
#include "FlowShopEval.h"
#include "FlowShopOpCrossoverQuad.h"
#include "vyRNG.h"

namespace
{
typedef std::vector<std::vector<unsigned> > Matrix;
typedef std::vector<unsigned> Order;

FlowShop::ObjectiveVector objectives(double a, double b)
{
  FlowShop::ObjectiveVector v;
  v[0] = a;
  v[1] = b;
  return v;
}

// Fails unless f throws std::invalid_argument whose text contains `part`.
void expectRefusal(std::function<void()> f, const std::string& part)
{
  try
  {
    f();
    ADD_FAILURE() << "no exception, expected one mentioning: " << part;
  }
  catch (const std::invalid_argument& e)
  {
    EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
  }
}

// Two machines, three jobs.
struct SmallShop : public ::testing::Test
{
  FlowShopEval eval{2, 3, {{3, 2, 4}, {2, 5, 1}}, {5, 9, 8}};
};

TEST_F(SmallShop, CompletionTimesAndObjectives)
{
  FlowShop s(Order{0, 1, 2});
  EXPECT_EQ(eval.completionTime(s), Matrix({{3, 5, 9}, {5, 10, 11}}));
  EXPECT_EQ(eval.makespan(s), 11);
  // Job 0 ends exactly on time, 1 and 2 late by 1 and 3.
  EXPECT_EQ(eval.tardiness(s), 4);

  // Job 2 first: it ends early (5 against 8) and adds nothing.
  FlowShop t(Order{2, 0, 1});
  EXPECT_EQ(eval.completionTime(t), Matrix({{7, 9, 4}, {9, 14, 5}}));
  EXPECT_EQ(eval.tardiness(t), 4 + 5);
}

TEST_F(SmallShop, CallSetsTheObjectiveVectorOnly)
{
  FlowShop s(Order{0, 1, 2});
  s.fitnessValue(2.5);
  eval(s);
  EXPECT_FALSE(s.invalidObjectiveVector());
  EXPECT_EQ(s.objectiveVector(), objectives(11, 4));
  EXPECT_EQ(s.fitnessValue(), 2.5);
  EXPECT_TRUE(s.invalidDiversityValue());
}

TEST_F(SmallShop, GenesThatAreNoJobOrderAreRefused)
{
  for (const Order& genes : {Order{0, 1}, Order{0, 1, 1}, Order{0, 1, 3}, Order{0, 1, 2, 3}})
  {
    FlowShop s(genes);
    s.objectiveVector(objectives(1, 2));
    expectRefusal([&] { eval(s); }, "not a permutation of 0 ... 2");
    expectRefusal([&] { eval.makespan(s); }, "not a permutation");
    EXPECT_EQ(s.objectiveVector(), objectives(1, 2));
    EXPECT_EQ(s.jobOrder(), genes);
  }
}

TEST(FlowShopEval, NoJobs)
{
  FlowShopEval eval(2, 0, {{}, {}}, {});
  FlowShop s;
  eval(s);
  EXPECT_EQ(s.objectiveVector(), objectives(0, 0));
  EXPECT_EQ(eval.completionTime(s), Matrix({{}, {}}));
}

// A due date beyond 2^31 is later than any completion: no tardiness, where
// a 32-bit difference would have wrapped to a large positive lateness.
TEST(FlowShopEval, FarDueDateIsNeverLate)
{
  FlowShopEval eval(1, 2, {{5, 7}}, {4294967295u, 2147483648u + 100});
  EXPECT_EQ(eval.tardiness(FlowShop(Order{0, 1})), 0);
  // Lateness beyond 32 bits' worth of sum is still exact.
  const unsigned big = 2000000000u;
  FlowShopEval late(1, 2, {{big, big}}, {0, 0});
  EXPECT_EQ(late.tardiness(FlowShop(Order{0, 1})), 3.0 * big);
}

TEST(FlowShopEval, ConstructorRefusals)
{
  struct Bad
  {
    const char* what;
    unsigned M, N;
    Matrix p;
    Order d;
    const char* message;
  };
  const Bad bad[] = {
      {"no machines", 0, 1, {}, {1}, "no machines"},
      {"one row short", 2, 2, {{1, 1}}, {1, 1}, "processingTimes has 1 rows, while M = 2"},
      {"a short row", 2, 2, {{1, 1}, {1}}, {1, 1}, "row 1 of processingTimes has 1 entries, while N = 2"},
      {"due dates short", 1, 2, {{1, 1}}, {1}, "dueDates has 1 entries, while N = 2"},
      {"sum reaches 2^32", 2, 1, {{2147483648u}, {2147483648u}}, {0}, "reaches 2^32"},
  };
  for (const Bad& b : bad)
    expectRefusal([&] { FlowShopEval(b.M, b.N, b.p, b.d); }, b.message);
  // Just below the limit is fine.
  FlowShopEval ok(2, 1, {{2147483648u}, {2147483647u}}, {0});
  EXPECT_EQ(ok.makespan(FlowShop(Order{0})), 4294967295.0);
}

TEST(FlowShopCrossover, ChildOfThePartsExample)
{
  FlowShopOpCrossoverQuad cross;
  EXPECT_EQ(cross.className(), "FlowShopOpCrossoverQuad");
  const FlowShop a(Order{0, 1, 2, 3, 4, 5}), b(Order{5, 4, 3, 2, 1, 0});
  for (auto points : {std::make_pair(1u, 4u), std::make_pair(4u, 1u)})
  {
    EXPECT_EQ(cross.generateOffspring(a, b, points.first, points.second).jobOrder(), Order({0, 1, 3, 2, 4, 5}));
    EXPECT_EQ(cross.generateOffspring(b, a, points.first, points.second).jobOrder(), Order({5, 4, 2, 3, 1, 0}));
  }
  expectRefusal([&] { cross.generateOffspring(a, b, 1, 6); }, "outside");
}

// The same seed in a second generator: the points it draws, by the
// documented rule, give the children the crossover must produce, and both
// generators end at the same point of their sequence.
TEST(FlowShopCrossover, SeededCrossoverAgainstAReplay)
{
  FlowShopOpCrossoverQuad cross;
  for (uint32_t seed = 1; seed <= 40; ++seed)
  {
    vyRng ref(seed + 1000);
    Order ga(9), gb(9);
    for (unsigned i = 0; i < 9; ++i)
      ga[i] = gb[i] = i;
    std::shuffle(ga.begin(), ga.end(), std::minstd_rand(seed));
    std::shuffle(gb.begin(), gb.end(), std::minstd_rand(seed * 7 + 3));
    FlowShop a(ga), b(gb);
    a.objectiveVector(objectives(1, 1));
    b.objectiveVector(objectives(2, 2));

    vy::rng.reseed(seed + 1000);
    const bool changed = cross(a, b);

    unsigned p1, p2;
    do
    {
      p1 = ref.random(9);
      p2 = ref.random(9);
    } while (std::abs(long(p1) - long(p2)) <= 2);
    const Order c1 = cross.generateOffspring(FlowShop(ga), FlowShop(gb), p1, p2).jobOrder();
    const Order c2 = cross.generateOffspring(FlowShop(gb), FlowShop(ga), p1, p2).jobOrder();
    EXPECT_EQ(vy::rng.rand(), ref.rand()) << "draw counts differ, seed " << seed;
    EXPECT_EQ(changed, c1 != ga || c2 != gb);
    EXPECT_EQ(a.jobOrder(), c1);
    EXPECT_EQ(b.jobOrder(), c2);
    EXPECT_TRUE(isJobOrder(a.jobOrder(), 9) && isJobOrder(b.jobOrder(), 9));
    EXPECT_EQ(a.invalidObjectiveVector(), changed);
    EXPECT_EQ(b.invalidObjectiveVector(), changed);
  }
}

// Four jobs leave only the points 0 and 3: the middle positions 1 and 2 are
// exchanged in the other parent's order.
TEST(FlowShopCrossover, FourJobs)
{
  FlowShopOpCrossoverQuad cross;
  FlowShop a(Order{0, 1, 2, 3}), b(Order{3, 2, 1, 0});
  a.objectiveVector(objectives(1, 1));
  EXPECT_TRUE(cross(a, b));
  EXPECT_EQ(a.jobOrder(), Order({0, 2, 1, 3}));
  EXPECT_EQ(b.jobOrder(), Order({3, 1, 2, 0}));
  EXPECT_TRUE(a.invalidObjectiveVector());

  // Different parents whose middles already agree in order: no change.
  FlowShop c(Order{0, 1, 2, 3}), d(Order{3, 1, 2, 0});
  c.objectiveVector(objectives(1, 1));
  EXPECT_FALSE(cross(c, d));
  EXPECT_EQ(c.jobOrder(), Order({0, 1, 2, 3}));
  EXPECT_FALSE(c.invalidObjectiveVector());
}

TEST(FlowShopCrossover, IdenticalParentsKeepTheirValues)
{
  FlowShopOpCrossoverQuad cross;
  vy::rng.reseed(5);
  FlowShop a(Order{4, 2, 0, 1, 3, 5}), b(a);
  a.objectiveVector(objectives(3, 4));
  b.objectiveVector(objectives(3, 4));
  EXPECT_FALSE(cross(a, b));
  EXPECT_EQ(a.jobOrder(), Order({4, 2, 0, 1, 3, 5}));
  EXPECT_EQ(a.objectiveVector(), objectives(3, 4));
  EXPECT_EQ(b.objectiveVector(), objectives(3, 4));
}

// No draw: the generator's next number is its first for the seed.
TEST(FlowShopCrossover, ShortOrBadParentsDrawNothing)
{
  FlowShopOpCrossoverQuad cross;
  struct Case
  {
    Order a, b;
    bool refused;
  };
  const Case cases[] = {
      {{2, 0, 1}, {1, 2, 0}, false},        // three jobs: false at once
      {{}, {}, false},                      // no jobs
      {{0, 1, 2, 3}, {0, 1, 2}, true},      // lengths differ
      {{0, 1, 2, 3}, {0, 1, 2, 7}, true},   // a job out of range
      {{0, 1, 1, 3}, {0, 1, 2, 3}, true},   // a repeated job
  };
  for (const Case& c : cases)
  {
    vyRng ref(77);
    vy::rng.reseed(77);
    FlowShop a(c.a), b(c.b);
    if (c.refused)
      expectRefusal([&] { cross(a, b); }, "not permutations");
    else
      EXPECT_FALSE(cross(a, b));
    EXPECT_EQ(a.jobOrder(), c.a);
    EXPECT_EQ(b.jobOrder(), c.b);
    EXPECT_EQ(vy::rng.rand(), ref.rand());
  }
}
}  // namespace
