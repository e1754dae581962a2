// Distances, lengths, route initialisation and the variation operators.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

#include "city_swap.h"
#include "edge_xover.h"
#include "node.h"
#include "order_xover.h"
#include "partial_mapped_xover.h"
#include "route.h"
#include "route_eval.h"
#include "route_genes.h"
#include "route_init.h"
#include "vyRNG.h"

namespace
{
// Fills the shared instance with n cities at (7k mod 11, 5k mod 13), so city 2 lies at (3, 10);
// the two cycles have lengths 11 and 13, so no two cities coincide below 143. setNodes replaces
// whatever instance an earlier test left behind, so a test must call this before it uses routes of
// n cities.
void cities(unsigned n)
{
  std::vector<double> x(n), y(n);
  for (unsigned k = 0; k < n; ++k)
  {
    x[k] = k * 7 % 11;
    y[k] = k * 5 % 13;
  }
  setNodes(x, y);
}

// Sorts a copy of the genes and compares each with its index, so a duplicate, a gap or a city out
// of range shows up as a mismatch: 0 2 2 fails at index 1. The final size check catches a route
// that is a permutation of fewer cities than n.
bool isPermutation(const Route& r, unsigned n)
{
  Genes g = genes(r);
  std::sort(g.begin(), g.end());
  for (unsigned k = 0; k < g.size(); ++k)
    if (g[k] != k)
      return false;
  return g.size() == n;
}

// The first seed after which `draws` sees the values it wants, so a test can
// start an operator from a known sequence of draws.
uint32_t seedFor(const std::function<bool()>& draws)
{
  for (uint32_t s = 1; s < 2000000; ++s)
  {
    // Each candidate seed restarts the generator, and the && chains in the callers stop at the
    // first wrong draw. The successful probe has used up its draws, so the caller must reseed with
    // the returned value before it runs the operator.
    vy::rng.reseed(s);
    if (draws())
      return s;
  }
  ADD_FAILURE() << "no seed gives these draws";
  return 0;
}

TEST(Distance, RoundsHalvesUp)
{
  // From city 0 the exact distances are 5, 1.414 and 2.5, which cover a whole number, a fraction
  // below one half and the half itself.
  setNodes({0, 3, 1, 0}, {0, 4, 1, 2.5});
  EXPECT_EQ(distance(0, 1), 5u);
  EXPECT_EQ(distance(0, 2), 1u);  // 1.414 + 0.5 truncates to 1
  EXPECT_EQ(distance(0, 3), 3u);  // 2.5 goes up
  EXPECT_EQ(distance(3, 0), 3u);
  EXPECT_EQ(distance(2, 2), 0u);
}

TEST(Distance, TableHoldsTheSameValuesAndStopsAtItsBound)
{
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> u(0, 1000);
  std::vector<double> x(60), y(60);
  for (unsigned k = 0; k < 60; ++k)
  {
    x[k] = u(gen);
    y[k] = u(gen);
  }
  setNodes(x, y);
  ASSERT_NE(distanceTable, nullptr);
  for (unsigned i = 0; i < 60; ++i)
    for (unsigned j = 0; j < 60; ++j)
      ASSERT_EQ(distance(i, j), euclideanDistance(i, j)) << i << " " << j;

  // One city above the bound there is no table and distance() must still answer, here for the last
  // valid index. All the cities coincide, so 0 is the right result. Exactly at the bound the table
  // is back.
  setNodes(std::vector<double>(maxTableNodes + 1, 1.0), std::vector<double>(maxTableNodes + 1, 2.0));
  EXPECT_EQ(distanceTable, nullptr);
  EXPECT_EQ(distance(0, maxTableNodes), 0u);
  setNodes(std::vector<double>(maxTableNodes, 1.0), std::vector<double>(maxTableNodes, 2.0));
  EXPECT_NE(distanceTable, nullptr);
}

TEST(Distance, RefusesCityTablesTheFitnessCannotCarry)
{
  // three cities: five diagonals must fit in an int
  EXPECT_NO_THROW(setNodes({0, 429496729, 0}, {0, 0, 0}));
  // Five times 429496729 is 2147483645, just below the int maximum of 2147483647; five times
  // 429496730 is 2147483650 and no longer fits.
  EXPECT_THROW(setNodes({0, 429496730, 0}, {0, 0, 0}), std::invalid_argument);
  EXPECT_THROW(setNodes({0, 1e300}, {0, 1e300}), std::invalid_argument);
  EXPECT_THROW(setNodes({}, {}), std::invalid_argument);
  EXPECT_THROW(setNodes({0, 1}, {0}), std::invalid_argument);
  // NaN makes every ordered comparison false, so a plain test for a coordinate that is too large
  // would let it through.
  EXPECT_THROW(setNodes({0, NAN}, {0, 0}), std::invalid_argument);
  EXPECT_THROW(setNodes(std::vector<double>(maxNumNodes + 1), std::vector<double>(maxNumNodes + 1)),
               std::invalid_argument);
}

// The cities are the corners of a 4 by 3 rectangle. In order the sides give 3 + 4 + 3 + 4 = 14;
// the order 0 2 1 3 takes both diagonals, 5 + 4 + 5 + 4 = 18. Fitness is the negated length, so a
// greater fitness means a shorter tour.
TEST(Length, SumsTheClosedTour)
{
  setNodes({0, 0, 4, 4}, {0, 3, 3, 0});
  EXPECT_EQ(length(route({0, 1, 2, 3})), 14u);
  EXPECT_EQ(length(route({0, 2, 1, 3})), 18u);
  RouteEval eval;
  Route r = route({0, 2, 1, 3});
  eval(r);
  EXPECT_EQ(r.fitness(), -18);
  r.fitness(5);
  eval(r);  // valid or not, it evaluates
  EXPECT_EQ(r.fitness(), -18);
  EXPECT_THROW(length(route({0, 1, 2})), std::invalid_argument);

  // With one city the closing edge runs from the city to itself and adds nothing.
  setNodes({5}, {5});
  EXPECT_EQ(length(route({0})), 0u);
}

// Every operator, on every size from one city up, keeps permutations.
class Permutations : public ::testing::TestWithParam<unsigned> {};

TEST_P(Permutations, EveryOperatorKeepsThem)
{
  const unsigned n = GetParam();
  cities(n);
  RouteInit init;
  OrderXover ox;
  PartialMappedXover pmx;
  EdgeXover edge;
  CitySwap swap;
  RouteEval eval;
  for (uint32_t seed = 1; seed <= 100; ++seed)
  {
    // Reseeding on each round lets a failure be repeated from the seed it prints, without the
    // rounds before it.
    vy::rng.reseed(seed);
    Route a, b;
    init(a);
    init(b);
    ASSERT_TRUE(isPermutation(a, n));
    ASSERT_TRUE(a.invalid());
    const std::vector<std::pair<const char*, std::function<bool(Route&, Route&)>>> ops = {
      {"order", [&](Route& p, Route& q) { return ox(p, q); }},
      {"pmx", [&](Route& p, Route& q) { return pmx(p, q); }},
      {"edge", [&](Route& p, Route& q) { return edge(p, q); }},
      {"swap", [&](Route& p, Route& q) { return swap(p) && swap(q); }},
    };
    // The operators run one after the other on the same pair, so each one starts from the children
    // of the one before. Both routes are evaluated first: only then does the check for an invalid
    // fitness show that this operator cleared it.
    for (const auto& op : ops)
    {
      eval(a);
      eval(b);
      ASSERT_TRUE(op.second(a, b)) << op.first;
      ASSERT_TRUE(isPermutation(a, n)) << op.first << " n=" << n << " seed=" << seed;
      ASSERT_TRUE(isPermutation(b, n)) << op.first << " n=" << n << " seed=" << seed;
      ASSERT_TRUE(a.invalid() && b.invalid()) << op.first;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Permutations, ::testing::Values(1u, 2u, 3u, 4u, 7u, 20u));

// The range stays at three for every position instead of shrinking, and a position may draw
// itself. Position 0 swaps with 2, position 1 with 0, position 2 with 1.
TEST(RouteInit, SwapsEachPositionWithOneDrawnOverTheWholeRoute)
{
  cities(3);
  // draws 2, 0, 1 over three cities: 012 -> 210 -> 120 -> 102
  uint32_t s = seedFor([] {
    return vy::rng.random(3) == 2 && vy::rng.random(3) == 0 && vy::rng.random(3) == 1;
  });
  vy::rng.reseed(s);
  Route r;
  RouteInit()(r);
  EXPECT_EQ(genes(r), (Genes{1, 0, 2}));
}

TEST(OrderXover, SegmentFirstThenTheOtherParentsCyclicOrder)
{
  cities(6);
  const Route p1 = route({0, 1, 2, 3, 4, 5});
  const Route p2 = route({5, 3, 1, 0, 4, 2});
  // The upper cut is drawn first over the whole length and the lower one over cut2 + 1 values, so
  // cut1 can't exceed cut2. Both ends belong to the segment. With cuts 1 and 3 the child opens
  // with 1 2 3; p2 read on from city 3 gives 1 0 4 2 5, of which 0 4 5 are still unused, and read
  // backwards it leaves 5 4 0.
  struct Case
  {
    unsigned cut2, cut1;
    bool forward;
    Genes child;
  };
  for (const Case& c : {Case{3, 1, true, {1, 2, 3, 0, 4, 5}}, Case{3, 1, false, {1, 2, 3, 5, 4, 0}},
                        Case{0, 0, true, {0, 4, 2, 5, 3, 1}}})
  {
    uint32_t s = seedFor([&] {
      return vy::rng.random(6) == c.cut2 && vy::rng.random(c.cut2 + 1) == c.cut1 &&
             vy::rng.flip(0.5) == c.forward;
    });
    vy::rng.reseed(s);
    Route child(p1);
    OrderXover().cross(p1, p2, child);
    EXPECT_EQ(genes(child), c.child) << c.cut1 << " " << c.cut2 << " " << c.forward;
  }

  // both children: the first child's three draws come first
  uint32_t s = seedFor([] {
    return vy::rng.random(6) == 3 && vy::rng.random(4) == 1 && vy::rng.flip(0.5) &&
           vy::rng.random(6) == 0 && vy::rng.random(1) == 0 && vy::rng.flip(0.5);
  });
  vy::rng.reseed(s);
  Route a(p1), b(p2);
  a.fitness(1);
  b.fitness(2);
  EXPECT_TRUE(OrderXover()(a, b));
  EXPECT_EQ(genes(a), (Genes{1, 2, 3, 0, 4, 5}));
  // The second child opens with 5 and follows the first parent's original order, 0 1 2 3 4.
  // Reading the already replaced route a from 5 would give 1 2 3 0 4 instead, so both children
  // must be built from the unchanged parents.
  EXPECT_EQ(genes(b), (Genes{5, 0, 1, 2, 3, 4}));
  EXPECT_TRUE(a.invalid() && b.invalid());
}

TEST(PartialMappedXover, ExchangesTheStretchAndRepairsOutsideIt)
{
  cities(6);
  // draws 3 then 1: the stretch [1, 3); one missing city each, whose shuffle
  // still costs one draw
  uint32_t s = seedFor([] { return vy::rng.random(6) == 3 && vy::rng.random(6) == 1; });
  vy::rng.reseed(s);
  Route a = route({0, 1, 2, 3, 4, 5});
  Route b = route({5, 3, 1, 0, 4, 2});
  EXPECT_TRUE(PartialMappedXover()(a, b));
  // After the exchange a is 0 3 1 3 4 5 and b is 5 1 2 0 4 2. The second 3 in a, at position 3,
  // becomes the missing 2, and the last 2 in b becomes the missing 3; the exchanged stretch itself
  // stays untouched.
  EXPECT_EQ(genes(a), (Genes{0, 3, 1, 2, 4, 5}));
  EXPECT_EQ(genes(b), (Genes{5, 1, 2, 0, 4, 3}));

  // equal draws exchange nothing but still invalidate
  s = seedFor([] { return vy::rng.random(6) == 2 && vy::rng.random(6) == 2; });
  vy::rng.reseed(s);
  a = route({0, 1, 2, 3, 4, 5});
  b = route({5, 3, 1, 0, 4, 2});
  a.fitness(1);
  b.fitness(1);
  EXPECT_TRUE(PartialMappedXover()(a, b));
  EXPECT_EQ(genes(a), (Genes{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(genes(b), (Genes{5, 3, 1, 0, 4, 2}));
  EXPECT_TRUE(a.invalid() && b.invalid());

  // several missing cities: the ascending list is shuffled, then the
  // duplicates outside the stretch take its cities from the back, in
  // position order; draws 0, 2, then two per repair
  s = seedFor([] {
    return vy::rng.random(4) == 0 && vy::rng.random(4) == 2 && vy::rng.random(2) == 0 &&
           vy::rng.random(2) == 1 && vy::rng.random(2) == 1 && vy::rng.random(2) == 1;
  });
  vy::rng.reseed(s);
  a = route({0, 1, 2, 3});
  b = route({2, 3, 0, 1});
  // Route a is repaired first: draws 0 and 1 leave its list as 0 1, so position 2 gets 1 and
  // position 3 gets 0. Draws 1 and 1 then turn b's list into 3 2, so position 2 gets 2 and
  // position 3 gets 3.
  EXPECT_TRUE(PartialMappedXover()(a, b));
  EXPECT_EQ(genes(a), (Genes{2, 3, 1, 0}));  // 2 3 2 3, missing 0 1 kept in order
  EXPECT_EQ(genes(b), (Genes{0, 1, 2, 3}));  // 0 1 0 1, missing 2 3 shuffled to 3 2

  Route shorter = route({0, 1});
  EXPECT_THROW(PartialMappedXover()(a, shorter), std::invalid_argument);
}

TEST(Mix, DrawsOncePerElementAndNothingWhenEmpty)
{
  vy::rng.reseed(11);
  uint32_t first = vy::rng.rand();
  vy::rng.reseed(11);
  std::vector<unsigned> empty;
  // Had this call used a draw, the next number would differ from the first one of the same seed.
  mix(empty);
  EXPECT_EQ(vy::rng.rand(), first);

  // each position swaps with one drawn over the whole vector: 2, 2, 0 turn
  // 0 1 2 into 2 1 0, 2 0 1, then 1 0 2
  uint32_t s = seedFor([] {
    return vy::rng.random(3) == 2 && vy::rng.random(3) == 2 && vy::rng.random(3) == 0;
  });
  vy::rng.reseed(s);
  std::vector<unsigned> three = {0, 1, 2};
  mix(three);
  EXPECT_EQ(three, (std::vector<unsigned>{1, 0, 2}));

  // Whatever the draws are, swapping can only reorder, so the sorted result must hold the same
  // eight values.
  std::vector<unsigned> v = {0, 1, 2, 3, 4, 5, 6, 7};
  mix(v);
  std::vector<unsigned> sorted = v;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<unsigned>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(EdgeXover, NeighbourSetsJoinBothParents)
{
  EdgeXover edge;
  // Both routes count as closed tours: city 0 has neighbours 1 and 3 in the first and 2 and 3 in
  // the second, together 1 2 3. The same union gives each city all the others.
  edge.build_map(route({0, 1, 2, 3}), route({0, 2, 1, 3}));
  const std::vector<std::set<unsigned>>& sets = edge.neighbourSets();
  ASSERT_EQ(sets.size(), 4u);
  for (unsigned c = 0; c < 4; ++c)
  {
    std::set<unsigned> others = {0, 1, 2, 3};
    others.erase(c);
    EXPECT_EQ(sets[c], others) << c;
  }
  EXPECT_EQ(edge.visitedFlags(), std::vector<bool>(4, false));

  // 0 1 2 3 4 5 and 5 3 1 0 4 2: from city 0 (draw 0 of 6) the only
  // neighbour with the fewest left is 1 (draw 0 of 1); then 2 and 3 tie
  // (draw 1 of 2: 3), then 2, 4 and 5 (draw 2 of 3: 5), then 2 and 4
  // (draw 0 of 2: 2), and 4 is left (draw 0 of 1)
  uint32_t s = seedFor([] {
    return vy::rng.random(6) == 0 && vy::rng.random(1) == 0 && vy::rng.random(2) == 1 &&
           vy::rng.random(3) == 2 && vy::rng.random(2) == 0 && vy::rng.random(1) == 0;
  });
  vy::rng.reseed(s);
  Route walked;
  edge.cross(route({0, 1, 2, 3, 4, 5}), route({5, 3, 1, 0, 4, 2}), walked);
  // Before the walk, city 1 has three neighbours and cities 4 and 5 have four each. Taking 0 out
  // leaves 1 with two against three, hence the single candidate. Tied cities are numbered in
  // ascending order, and even a lone candidate costs a draw.
  EXPECT_EQ(genes(walked), (Genes{0, 1, 3, 5, 2, 4}));
  EXPECT_EQ(edge.visitedFlags(), std::vector<bool>(6, true));

  // a one-city tour is its own neighbour
  vy::rng.reseed(1);
  Route one = route({0});
  Route child;
  edge.cross(one, one, child);
  EXPECT_EQ(genes(child), (Genes{0}));

  // City 2 is out of range in a route of two cities; the next line has parents of different
  // lengths.
  EXPECT_THROW(edge.build_map(route({0, 1}), route({0, 2})), std::invalid_argument);
  EXPECT_THROW(edge.build_map(route({0, 1}), route({0})), std::invalid_argument);
}

TEST(CitySwap, InvalidatesEvenWhenNothingMoves)
{
  vy::rng.reseed(5);
  Route one = route({0});
  one.fitness(3);
  // Both positions can only be 0, so the city swaps with itself, yet the fitness must still be
  // cleared.
  EXPECT_TRUE(CitySwap()(one));
  EXPECT_EQ(genes(one), (Genes{0}));
  EXPECT_TRUE(one.invalid());

  uint32_t s = seedFor([] { return vy::rng.random(5) == 1 && vy::rng.random(5) == 3; });
  vy::rng.reseed(s);
  Route r = route({0, 1, 2, 3, 4});
  CitySwap()(r);
  EXPECT_EQ(genes(r), (Genes{0, 3, 2, 1, 4}));

  // An empty route has no position to draw, and the operator must still report success.
  Route empty;
  EXPECT_TRUE(CitySwap()(empty));
}
}  // namespace
