// Merging of partial evaluations into the solver's Route.
#include <gtest/gtest.h>

#include <stdexcept>

#include "../selection/fixture.h"  // expectThrowText
#include "merge_route_eval.h"

namespace
{
TEST(MergeRouteEval, AddsThePartialResultToAValidFitness)
{
  MergeRouteEval merge;
  Route r;
  r.fitness(-10);
  merge(r, -7);
  ASSERT_FALSE(r.invalid());
  EXPECT_EQ(r.fitness(), -17);
  // From the evaluator's starting zero, the sum of every part.
  r.fitness(0);
  for (int part : {-3, -4, 0, -5})
    merge(r, part);
  EXPECT_EQ(r.fitness(), -12);
}

TEST(MergeRouteEval, RefusesAnInvalidFitness)
{
  MergeRouteEval merge;
  Route r;
  expectThrowText<std::runtime_error>([&] { merge(r, -7); }, "invalid fitness");
  EXPECT_TRUE(r.invalid());
}
}  // namespace
