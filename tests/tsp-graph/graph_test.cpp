// The graph flavour of the TSP library and its distance-graph stand-in, on
// small integer distances (float sums stay exact).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../selection/fixture.h"  // Replay, expectThrowText
#include "float_route.h"
#include "graph.h"
#include "part_route_eval.h"
#include "route_eval.h"
#include "two_opt.h"
#include "two_opt_init.h"
#include "two_opt_next.h"
#include "two_opt_rand.h"

namespace
{
// Checks 2-opt moves and tour lengths against values worked out independently here: literal lists,
// a double loop over pairs, or sums of edge(). The graph is one shared static table, so a test
// that depends on its size or distances loads it first, and loading again replaces what an earlier
// test left. Routes must match the size of the loaded graph, or the evaluators throw. Random moves
// come from the shared generator, which is reseeded before drawing so that a failure can be
// repeated.
typedef std::pair<unsigned, unsigned> Move;

// An irregular, asymmetric distance from i to j (i != j): small integers,
// so that tours differ in length and an edge read backwards shows.
float edge(unsigned i, unsigned j) { return i == j ? 0.0f : static_cast<float>(1 + (3 * i + 7 * j * j) % 17); }

// Fills row i, column j with the distance from i to j and makes it the current graph. With n = 0
// the matrix is empty, which Graph::load accepts.
void loadDirected(unsigned n)
{
  std::vector<std::vector<float>> m(n, std::vector<float>(n, 0));
  for (unsigned i = 0; i < n; ++i)
    for (unsigned j = 0; j < n; ++j)
      m[i][j] = edge(i, j);
  Graph::load(m);
}

FloatRoute route(const std::vector<unsigned>& genes)
{
  FloatRoute r;
  // Assigning through the vector base sets the genes only, so the route still has the invalid
  // fitness it was constructed with.
  static_cast<std::vector<unsigned>&>(r) = genes;
  return r;
}

// Init, then next until false; stops after `cap` moves so a neighbourhood
// that never ends fails instead of hanging.
std::vector<Move> enumerate(unsigned n, std::size_t cap = 10000)
{
  loadDirected(n);
  // All genes are city 0: the expected moves depend on n alone, so no real tour is needed.
  FloatRoute r = route(std::vector<unsigned>(n, 0));
  TwoOptInit init;
  TwoOptNext next;
  TwoOpt move;
  init(move, r);
  std::vector<Move> moves{move};
  // The size is tested first, so next is not called again once the cap is reached; the overlong
  // list then fails the caller's comparison.
  while (moves.size() < cap && next(move, r))
    moves.push_back(move);
  // The last call left the move as it was.
  EXPECT_EQ(Move(move), moves.back());
  return moves;
}

std::vector<Move> everyPair(unsigned n)
{
  std::vector<Move> moves;
  // The bounds are written as sums because n - 4 would wrap around for an unsigned n below 4. For
  // n = 6, f runs from 0 to 2 and s from f + 2 to 4, giving 3 + 2 + 1 = 6 moves.
  for (unsigned f = 0; f + 4 <= n; ++f)
    for (unsigned s = f + 2; s + 2 <= n; ++s)
      moves.push_back(Move(f, s));
  return moves;
}

TEST(GraphNeighbourhood, ListsEveryMoveOnceInLexicographicOrder)
{
  struct Case
  {
    unsigned n;
    std::vector<Move> expected;
  };
  const std::vector<Case> cases = {
    {4, {{0, 2}}},                                          // a single move
    {6, {{0, 2}, {0, 3}, {0, 4}, {1, 3}, {1, 4}, {2, 4}}},  // the six moves
    {10, everyPair(10)},
  };
  for (const Case& c : cases)
  {
    const std::vector<Move> got = enumerate(c.n);
    EXPECT_EQ(got, c.expected) << c.n << " cities";
    // Each first position f allows n - 3 - f second ones, and these add up to (n - 3)(n - 2) / 2:
    // 1 for 4 cities, 6 for 6, 28 for 10.
    EXPECT_EQ(got.size(), (c.n - 3) * (c.n - 2) / 2) << c.n << " cities";
  }
  // No null move, no reversal of two adjacent positions, nothing at the last one.
  for (const Move& m : enumerate(10))
  {
    EXPECT_GE(m.second, m.first + 2);
    EXPECT_LE(m.second, 8u);
  }
}

TEST(GraphNeighbourhood, StopsOnAMoveThatStepsWouldCarryPastTheRoute)
{
  loadDirected(6);
  FloatRoute r = route({0, 1, 2, 3, 4, 5});
  // With 6 cities, first may be at most 2 and second at most 4. The moves beyond that are built
  // directly, since enumeration does not reach them.
  const std::vector<Move> ends = {
    {2, 4},  // the last move
    {3, 4},  // first above n - 4
    {0, 5},  // second above n - 2
    {7, 9},  // both
  };
  TwoOptNext next;
  for (const Move& m : ends)
  {
    TwoOpt move(m.first, m.second);
    EXPECT_FALSE(next(move, r)) << m.first << ", " << m.second;
    EXPECT_EQ(Move(move), m);
  }
  // Inside the route a step goes on from where the move stands.
  TwoOpt move(1, 4);
  // Second already stands at its limit of 4, so the step raises first to 2 and restarts second at
  // first + 2 = 4.
  EXPECT_TRUE(next(move, r));
  EXPECT_EQ(Move(move), Move(2, 4));
}

TEST(GraphNeighbourhood, FewerThanFourCitiesThrowWithoutTouchingTheMoveOrDrawing)
{
  for (unsigned n = 0; n < 4; ++n)
  {
    loadDirected(n);
    const std::string count = "the graph has " + std::to_string(n) + " cities; a 2-opt move needs at least 4";
    FloatRoute r = route(std::vector<unsigned>(n, 0));
    Replay replay(5);
    // (1, 1) is not in any neighbourhood, so a write by init, next or rand before the throw would
    // show in the comparison below.
    TwoOpt move(1, 1);
    TwoOptInit init;
    TwoOptNext next;
    TwoOptRand rand;
    expectThrowText<std::logic_error>([&] { init(move, r); }, "TwoOptInit: " + count);
    expectThrowText<std::logic_error>([&] { next(move, r); }, "TwoOptNext: " + count);
    expectThrowText<std::logic_error>([&] { rand(move); }, "TwoOptRand: " + count);
    EXPECT_EQ(Move(move), Move(1, 1));
    replay.expectInStep();  // no draw made
  }
}

TEST(GraphRandomMove, DrawsFirstThenSecondFromTheGenerator)
{
  TwoOptRand rand;
  TwoOpt move;
  for (unsigned n : {4u, 5u, 10u, 31u})
  {
    loadDirected(n);
    Replay replay(1234 + n);
    for (int k = 0; k < 200; ++k)
    {
      // Replays the expected draws on a reference generator. The order matters because the second
      // bound depends on the first result: with n = 10, first is 0 to 6, and first = 6 leaves
      // random(1), so second can only be 8.
      const unsigned first = replay.ref.random(n - 3);
      const unsigned second = first + 2 + replay.ref.random(n - first - 3);
      rand(move);
      ASSERT_EQ(Move(move), Move(first, second)) << n << " cities, draw " << k;
    }
    // Holds for 4 cities too, where both draws have one possible outcome but must still be made.
    replay.expectInStep();  // exactly two draws a move
  }
}

TEST(GraphRandomMove, CoversExactlyTheNeighbourhood)
{
  TwoOptRand rand;
  TwoOpt move;
  loadDirected(4);
  vy::rng.reseed(3);
  for (int k = 0; k < 100; ++k)
  {
    rand(move);
    ASSERT_EQ(Move(move), Move(0, 2));
  }
  loadDirected(10);
  const std::vector<Move> all = everyPair(10);
  const std::set<Move> neighbourhood(all.begin(), all.end());
  std::set<Move> drawn;
  // The rarest moves, those with first = 0, have a chance of 1/7 x 1/7 = 1/49, so about 100 of
  // each are expected in 5000 draws and a missing one is very unlikely.
  for (int k = 0; k < 5000; ++k)
  {
    rand(move);
    drawn.insert(move);
  }
  // Set equality fails both for a move outside the neighbourhood and for one that was never drawn.
  EXPECT_EQ(drawn, neighbourhood);
}

TEST(GraphMove, AppliesTheReversal)
{
  FloatRoute r = route({0, 1, 2, 3, 4, 5, 6});
  // Both ends are included: positions 2 to 5 hold 2 3 4 5 and become 5 4 3 2. The next move works
  // on this result, not on the original order.
  TwoOpt(2, 5)(r);
  EXPECT_EQ(static_cast<const std::vector<unsigned>&>(r), (std::vector<unsigned>{0, 1, 5, 4, 3, 2, 6}));
  TwoOpt(2, 4)(r);
  EXPECT_EQ(static_cast<const std::vector<unsigned>&>(r), (std::vector<unsigned>{0, 1, 3, 4, 5, 2, 6}));
  // Position 7 is one past the end of a route of 7 cities.
  EXPECT_THROW(TwoOpt(4, 7)(r), std::out_of_range);
}

TEST(GraphRouteEval, SumsTheClosedTourInItsDirection)
{
  loadDirected(5);
  RouteEval eval;
  FloatRoute r = route({2, 0, 3, 1, 4});
  eval(r);
  ASSERT_FALSE(r.invalid());
  // 2->0, 0->3, 3->1, 1->4 and back 4->2.
  EXPECT_EQ(static_cast<float>(r.fitness()), 7.0f + 13 + 17 + 14 + 7);
  // A valid fitness is evaluated all the same.
  r.fitness(1.0f);
  eval(r);
  EXPECT_EQ(static_cast<float>(r.fitness()), 58.0f);
  // 0->1, 1->2, 2->3, 3->4, 4->0: shorter, so better.
  FloatRoute shorter = route({0, 1, 2, 3, 4});
  eval(shorter);
  EXPECT_EQ(static_cast<float>(shorter.fitness()), 8.0f + 15 + 2 + 3 + 13);
  // The comparison ranks by quality, not by number: 58 is worse than 41, so the longer route
  // counts as less.
  EXPECT_TRUE(r < shorter);
}

TEST(GraphRouteEval, RefusesARouteOfAnotherSize)
{
  loadDirected(5);
  RouteEval eval;
  FloatRoute shortRoute = route({0, 1, 2, 3});
  FloatRoute longRoute = route({0, 1, 2, 3, 4, 0});
  expectThrowText<std::invalid_argument>([&] { eval(shortRoute); }, "RouteEval: a route of 4 cities for a graph of 5");
  expectThrowText<std::invalid_argument>([&] { eval(longRoute); }, "RouteEval: a route of 6 cities for a graph of 5");
  // The size is refused before any fitness is set.
  EXPECT_TRUE(shortRoute.invalid());
}

// Sum of the edges leaving positions from .. to - 1 of the route, by hand.
float slice(const std::vector<unsigned>& r, unsigned from, unsigned to)
{
  float sum = 0;
  // The modulo closes the tour: the last position's edge leads back to position 0. Equal bounds
  // give 0.
  for (unsigned i = from; i < to; ++i)
    sum += edge(r[i], r[(i + 1) % r.size()]);
  return sum;
}

TEST(PartRouteEval, SumsTheEdgesLeavingItsSlice)
{
  const std::vector<unsigned> five = {3, 1, 4, 0, 2};
  const std::vector<unsigned> ten = {9, 2, 7, 4, 0, 5, 8, 1, 6, 3};
  struct Case
  {
    const char* what;
    const std::vector<unsigned>& genes;
    float from, to;
    unsigned low, high;  // positions whose leaving edge counts
  };
  const std::vector<Case> cases = {
    {"first half of five: 2.5 truncates to 2", five, 0.0f, 0.5f, 0, 2},
    {"second half of five", five, 0.5f, 1.0f, 2, 5},
    {"whole tour", five, 0.0f, 1.0f, 0, 5},
    {"10 x 0.7f is 7 in float (6 in double)", ten, 0.0f, 0.7f, 0, 7},
    {"and the rest from 7", ten, 0.7f, 1.0f, 7, 10},
    {"empty: equal fractions", ten, 0.3f, 0.3f, 0, 0},
    {"empty: from above to", ten, 0.8f, 0.2f, 0, 0},
    {"empty: both at the end", ten, 1.0f, 1.0f, 0, 0},
  };
  for (const Case& c : cases)
  {
    // The two gene lists differ in length, so the graph is reloaded for each case to match.
    loadDirected(static_cast<unsigned>(c.genes.size()));
    PartRouteEval part(c.from, c.to);
    FloatRoute r = route(c.genes);
    part(r);
    // Empty slices must also set a valid fitness, namely 0; otherwise the parts could not be added
    // up.
    ASSERT_FALSE(r.invalid()) << c.what;
    EXPECT_EQ(static_cast<float>(r.fitness()), slice(c.genes, c.low, c.high)) << c.what;
  }
  // Two halves add up to the length.
  loadDirected(5);
  FloatRoute whole = route(five), first = route(five), second = route(five);
  RouteEval()(whole);
  PartRouteEval(0, 0.5f)(first);
  PartRouteEval(0.5f, 1)(second);
  // Both parts cut at the same truncated position, 2, so no edge is lost or counted twice: 31 + 27
  // = 58.
  EXPECT_EQ(first.fitness() + second.fitness(), static_cast<float>(whole.fitness()));
}

TEST(PartRouteEval, RefusesFractionsOutsideTheRouteAndRoutesOfAnotherSize)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // NaN makes every ordered comparison false, so a check that only rejects values below 0 or above
  // 1 would let it through.
  const std::vector<std::pair<float, float>> refused = {
    {-0.1f, 0.5f}, {0.5f, 1.5f}, {nan, 0.5f}, {0.0f, nan}, {inf, 1.0f}, {0.0f, -inf}, {2.0f, 3.0f},
  };
  for (const std::pair<float, float>& f : refused)
    EXPECT_THROW(PartRouteEval(f.first, f.second), std::invalid_argument) << f.first << ", " << f.second;
  expectThrowText<std::invalid_argument>([] { PartRouteEval(0, 1.5f); },
                                         "PartRouteEval: to must lie in [0, 1] while a value of 1.500000 was given");
  EXPECT_NO_THROW(PartRouteEval(0, 0));
  // Reversed fractions inside [0, 1] are accepted and mean an empty slice.
  EXPECT_NO_THROW(PartRouteEval(1, 0));

  loadDirected(5);
  PartRouteEval half(0.5f, 1);
  FloatRoute shortRoute = route({0, 1, 2, 3});
  expectThrowText<std::invalid_argument>([&] { half(shortRoute); },
                                         "PartRouteEval: a route of 4 cities for a graph of 5");
}

TEST(GraphStandIn, AnswersFromTheLoadedMatrix)
{
  // The entries for 0 to 2 and 2 to 0 differ (2 and 3), so swapped indices would be noticed.
  Graph::load({{0, 7, 2}, {7, 0, 4}, {3, 4, 0}});
  EXPECT_EQ(Graph::size(), 3u);
  EXPECT_EQ(Graph::distance(0, 1), 7.0f);
  EXPECT_EQ(Graph::distance(2, 0), 3.0f);
  EXPECT_EQ(Graph::distance(0, 2), 2.0f);
  // City 3 is the first index out of range. This call tests the from argument, the next one the to
  // argument.
  expectThrowText<std::out_of_range>([] { Graph::distance(3, 0); }, "Graph: city 3 is not below the graph's 3 cities");
  expectThrowText<std::out_of_range>([] { Graph::distance(1, 9); }, "Graph: city 9 is not below the graph's 3 cities");
  Graph::load({});
  EXPECT_EQ(Graph::size(), 0u);
  EXPECT_THROW(Graph::distance(0, 0), std::out_of_range);
}

TEST(GraphStandIn, RefusesAMatrixThatIsNotSquareOrNotFiniteAndKeepsTheOldOne)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case
  {
    const char* what;
    std::vector<std::vector<float>> matrix;
    std::string message;
  };
  // The number of rows sets n, so a single row of two entries is reported as too long for n = 1.
  const std::vector<Case> cases = {
    {"a short row", {{0, 1}, {1}}, "Graph: row 1 has 1 entries, not 2: the matrix must be n x n"},
    {"a long row", {{0, 1, 2}, {1, 0}}, "Graph: row 0 has 3 entries, not 2: the matrix must be n x n"},
    {"one row of two", {{0, 1}}, "Graph: row 0 has 2 entries, not 1: the matrix must be n x n"},
    {"a NaN", {{0, 1}, {nan, 0}}, "Graph: the distance from 1 to 0 is not finite"},
    {"an infinity", {{0, inf}, {1, 0}}, "Graph: the distance from 0 to 1 is not finite"},
  };
  // This graph has to survive every refused load, so a matrix must be checked in full before it
  // replaces the old one.
  Graph::load({{0, 5}, {6, 0}});
  for (const Case& c : cases)
  {
    expectThrowText<std::invalid_argument>([&] { Graph::load(c.matrix); }, c.message);
    EXPECT_EQ(Graph::size(), 2u) << c.what;
    EXPECT_EQ(Graph::distance(1, 0), 6.0f) << c.what;
  }
}
}  // namespace
