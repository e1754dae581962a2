// The 2-opt move, its neighbourhood and incremental evaluation, and the
// hill climber over them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "localsearch.h"
#include "node.h"
#include "route_eval.h"
#include "route_genes.h"
#include "route_init.h"
#include "two_opt.h"
#include "two_opt_incr_eval.h"
#include "two_opt_init.h"
#include "two_opt_next.h"
#include "two_opt_reference.h"
#include "vyRNG.h"

namespace
{
// Counts how often a scan of the neighbourhood is started and otherwise behaves as its base. The
// climber starts one scan per pass, so the count is the number of passes, including the last one
// that finds nothing better.
struct CountingInit : public TwoOptInit
{
  int calls = 0;
  void operator()(TwoOpt& m, const Route& r)
  {
    ++calls;
    TwoOptInit::operator()(m, r);
  }
};

// Both ends belong to the stretch: (2, 5) reverses positions 2 to 5, equal ends change nothing,
// and (0, 6) reverses the whole route.
TEST(TwoOpt, ReversesTheStretch)
{
  struct Case
  {
    unsigned first, second;
    Genes after;
  };
  for (const Case& c : {Case{2, 5, {0, 1, 5, 4, 3, 2, 6}}, Case{2, 4, {0, 1, 4, 3, 2, 5, 6}},
                        Case{3, 3, {0, 1, 2, 3, 4, 5, 6}}, Case{0, 6, {6, 5, 4, 3, 2, 1, 0}},
                        Case{5, 6, {0, 1, 2, 3, 4, 6, 5}}})
  {
    Route r = route({0, 1, 2, 3, 4, 5, 6});
    TwoOpt(c.first, c.second)(r);
    EXPECT_EQ(genes(r), c.after) << c.first << " " << c.second;
  }
  Route r = route({0, 1, 2});
  // Position 3 is one past the end of a three-city route.
  EXPECT_THROW(TwoOpt(1, 3)(r), std::out_of_range);
  TwoOpt null;
  EXPECT_EQ(null.first, 0u);
  EXPECT_EQ(null.second, 0u);
}

TEST(TwoOpt, NeighbourhoodIsEveryOrderedPairOnce)
{
  TwoOptInit init;
  TwoOptNext next;
  for (unsigned n : {1u, 2u, 4u, 7u})
  {
    setNodes(std::vector<double>(n, 0.0), std::vector<double>(n, 0.0));
    Route r(n);
    std::vector<std::pair<unsigned, unsigned>> seen;
    // Starts from a move outside most of these neighbourhoods, so init has to overwrite it.
    TwoOpt m(5, 5);
    init(m, r);
    // The move set by init is itself the first neighbour, so it is recorded before next is asked.
    // The limit of 1000 ends the loop should next never return false; seven cities need only 28
    // moves.
    do
      seen.push_back(m);
    while (next(m, r) && seen.size() < 1000);
    std::vector<std::pair<unsigned, unsigned>> expected;
    for (unsigned i = 0; i < n; ++i)
      for (unsigned j = i; j < n; ++j)
        expected.push_back({i, j});
    EXPECT_EQ(seen, expected) << n;
    EXPECT_EQ(m.first, n - 1);  // the end leaves the move as it is
    EXPECT_EQ(m.second, n - 1);
  }
}

// The incremental fitness of every move equals the full evaluation of the
// route with the move applied, including the wrap-around moves.
class IncrementalEval : public ::testing::TestWithParam<unsigned> {};

TEST_P(IncrementalEval, MatchesTheFullEvaluation)
{
  const unsigned n = GetParam();
  uniformCities(n, n);
  RouteInit init;
  RouteEval eval;
  TwoOptIncrEval incr;
  for (uint32_t seed = 1; seed <= 5; ++seed)
  {
    vy::rng.reseed(seed);
    Route r;
    init(r);
    eval(r);
    for (unsigned i = 0; i < n; ++i)
      for (unsigned j = i; j < n; ++j)
      {
        // The move is applied to a copy, since r must stay the base of all the other moves.
        Route moved(r);
        TwoOpt(i, j)(moved);
        eval(moved);
        ASSERT_EQ(incr(TwoOpt(i, j), r), moved.fitness()) << "n=" << n << " move " << i << "," << j;
        // With up to three cities every order is the same closed tour, perhaps run backwards, so
        // no move may change the fitness.
        if (n <= 3)
        {
          ASSERT_EQ(incr(TwoOpt(i, j), r), r.fitness());
        }
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, IncrementalEval, ::testing::Values(1u, 2u, 3u, 4u, 5u, 9u, 30u));

TEST(TwoOptIncrEval, NeedsAnEvaluatedRouteOfTheInstancesSize)
{
  setNodes({0, 0, 4, 4}, {0, 3, 3, 0});
  TwoOptIncrEval incr;
  Route r = route({0, 1, 2, 3});
  // Caught by hand and not with EXPECT_THROW, because the text of the exception is checked too.
  try
  {
    incr(TwoOpt(0, 0), r);
    FAIL() << "no exception";
  }
  catch (const std::runtime_error& e)
  {
    EXPECT_STREQ(e.what(), "invalid fitness");
  }
  r.fitness(-14);
  EXPECT_THROW(incr(TwoOpt(2, 4), r), std::out_of_range);
  Route shorter = route({0, 1, 2});
  shorter.fitness(-10);
  // The move lies inside the three-city route, so the refusal comes from the mismatch with the
  // four-city instance.
  EXPECT_THROW(incr(TwoOpt(0, 1), shorter), std::out_of_range);
}

TEST(TwoOptClimb, SquareIsUntangledInTwoPasses)
{
  setNodes({0, 0, 4, 4}, {0, 3, 3, 0});
  TwoOptIncrEval incr;
  Route r = route({0, 2, 1, 3});
  RouteEval eval;
  eval(r);
  ASSERT_EQ(r.fitness(), -18);
  // Reversing positions 1 and 2 replaces the diagonals 0-2 and 1-3, 5 each, with the sides 0-1 and
  // 2-3, 3 each: -18 + 10 - 6 = -14.
  EXPECT_EQ(incr(TwoOpt(1, 2), r), -14);

  CountingInit init;
  TwoOptNext next;
  lqBestImprSelect<TwoOpt> select;
  lqHCMoveLoopExpl<TwoOpt> pass(init, next, incr, select);
  Route after;
  pass(r, after);
  EXPECT_EQ(genes(after), (Genes{0, 1, 2, 3}));
  EXPECT_EQ(after.fitness(), -14);

  lqHC<TwoOpt> hc(init, next, incr, select, eval);
  // The single pass above has already counted once. The climb starts again from r, which that pass
  // left as it was: its first pass applies the move and its second finds nothing better, hence
  // two.
  init.calls = 0;
  EXPECT_TRUE(hc(r));
  EXPECT_EQ(genes(r), (Genes{0, 1, 2, 3}));
  EXPECT_EQ(r.fitness(), -14);
  EXPECT_EQ(init.calls, 2);
}

// Every selector, on small generated instances from random tours: never
// worse; best improvement makes the reference climb's tour in its number of
// passes; every result is 2-opt optimal and a further climb leaves it alone
// after one pass.
struct ClimbCase
{
  const char* select;
  unsigned cities;
};

// A case prints as its selector and size (gtest would otherwise dump its bytes).
void PrintTo(const ClimbCase& c, std::ostream* os) { *os << c.select << ", " << c.cities << " cities"; }

class Climb : public ::testing::TestWithParam<ClimbCase> {};

TEST_P(Climb, ReachesATwoOptOptimum)
{
  const ClimbCase& c = GetParam();
  uniformCities(c.cities, 100 + c.cities);
  RouteInit init;
  RouteEval eval;
  CountingInit moveInit;
  TwoOptNext next;
  TwoOptIncrEval incr;
  std::unique_ptr<lqMoveSelect<TwoOpt>> select;
  std::string name = c.select;
  // Any name other than best and first selects the random selector.
  if (name == "best")
    select.reset(new lqBestImprSelect<TwoOpt>);
  else if (name == "first")
    select.reset(new lqFirstImprSelect<TwoOpt>);
  else
    select.reset(new lqRandImprSelect<TwoOpt>);
  lqHC<TwoOpt> hc(moveInit, next, incr, *select, eval);

  for (uint32_t seed = 1; seed <= 4; ++seed)
  {
    vy::rng.reseed(seed);
    Route r;
    init(r);
    eval(r);
    const int start = r.fitness();
    // The reference climb works in place, so it gets its own copy of the same starting tour.
    Genes refTour = genes(r);
    int refFitness = start;
    long refPasses = referenceClimb(refTour, refFitness);

    moveInit.calls = 0;
    hc(r);
    EXPECT_GE(r.fitness(), start);
    Route check(r);
    // Recomputes the fitness in full on a copy, to compare it with the value the climb has carried
    // along by adding differences.
    eval(check);
    EXPECT_EQ(check.fitness(), r.fitness()) << "incremental fitness drifted";
    if (name == "best")
    {
      EXPECT_EQ(genes(r), refTour);
      EXPECT_EQ(moveInit.calls, refPasses);
    }
    // No single move may score higher than the result, which is what 2-opt optimal means; equal
    // scores are allowed.
    for (unsigned i = 0; i < c.cities; ++i)
      for (unsigned j = i; j < c.cities; ++j)
        ASSERT_LE(incr(TwoOpt(i, j), r), r.fitness()) << "move " << i << "," << j << " improves";

    Genes optimum = genes(r);
    moveInit.calls = 0;
    hc(r);
    EXPECT_EQ(genes(r), optimum);
    EXPECT_EQ(moveInit.calls, 1);
  }
}

// The generator joins selector and size into names such as best12, so each pair may appear only
// once.
INSTANTIATE_TEST_SUITE_P(
  Selectors, Climb,
  ::testing::Values(ClimbCase{"best", 1}, ClimbCase{"best", 2}, ClimbCase{"best", 3},
                    ClimbCase{"best", 12}, ClimbCase{"best", 60}, ClimbCase{"first", 3},
                    ClimbCase{"first", 12}, ClimbCase{"first", 60}, ClimbCase{"random", 3},
                    ClimbCase{"random", 12}, ClimbCase{"random", 60}),
  [](const ::testing::TestParamInfo<ClimbCase>& info) {
    return std::string(info.param.select) + std::to_string(info.param.cities);
  });
}  // namespace
