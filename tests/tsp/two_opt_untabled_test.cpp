// Above the distance table's bound the incremental evaluation computes each
// distance itself; it must agree with the full evaluation there too.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "node.h"
#include "route_eval.h"
#include "route_init.h"
#include "two_opt.h"
#include "two_opt_incr_eval.h"
#include "two_opt_reference.h"
#include "vyRNG.h"

namespace
{
TEST(TwoOptIncrEvalWithoutTable, MatchesTheFullEvaluation)
{
  const unsigned n = maxTableNodes + 1;
  uniformCities(n, 3);
  ASSERT_EQ(distanceTable, nullptr);
  RouteInit init;
  RouteEval eval;
  TwoOptIncrEval incr;
  vy::rng.reseed(5);
  Route r;
  init(r);
  eval(r);

  // The wrap-around and null moves, then a sample of the rest.
  std::vector<TwoOpt> moves = {TwoOpt(0, 0), TwoOpt(0, 1), TwoOpt(0, n - 1), TwoOpt(1, n - 1),
                               TwoOpt(n - 2, n - 1), TwoOpt(n - 1, n - 1), TwoOpt(5, 5)};
  std::mt19937 gen(11);
  std::uniform_int_distribution<unsigned> position(0, n - 1);
  while (moves.size() < 200)
  {
    unsigned i = position(gen), j = position(gen);
    moves.push_back(i <= j ? TwoOpt(i, j) : TwoOpt(j, i));
  }
  for (const TwoOpt& m : moves)
  {
    Route moved(r);
    TwoOpt apply(m);
    apply(moved);
    eval(moved);
    ASSERT_EQ(incr(m, r), moved.fitness()) << "move " << m.first << "," << m.second;
  }
  EXPECT_THROW(incr(TwoOpt(0, n), r), std::out_of_range);
}
}  // namespace
