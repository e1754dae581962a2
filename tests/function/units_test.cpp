// The units of the function-minimisation example on their own.
#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "affectation_eval.h"
#include "affectation_init.h"
#include "deviation_incr_eval.h"
#include "deviation_init.h"
#include "deviation_next.h"
#include "lqBestImprSelect.h"
#include "lqFirstImprSelect.h"
#include "lqHC.h"
#include "utils/vyRNG.h"

namespace
{
// Checks the parts of the minimisation one by one, then joined in a climber. This helper builds
// points that already carry their fitness, which the incremental evaluation needs, and walk()
// steps through a neighbourhood in the order init first, then next until it returns false. The
// constructors correct bad bounds and steps with a message on standard output, so those tests
// capture the stream around construction and compare the text as well as the resulting moves.
Affectation at(double x1, double x2)
{
  Affectation p;
  p.first = x1;
  p.second = x2;
  AffectationEval()(p);
  return p;
}

// Every move of the neighbourhood, in order.
std::vector<std::pair<double, double> > walk(DeviationNext& next, double bound)
{
  std::vector<std::pair<double, double> > moves;
  Deviation d;
  DeviationInit init(bound);
  init(d, Affectation());
  do
  {
    moves.push_back(d);
    // Guards the test itself: a neighbourhood that does not end is cut off at 10001 moves and then
    // fails the size comparison instead of hanging.
    if (moves.size() > 10000)
      break;
  } while (next(d, Affectation()));
  return moves;
}
} // namespace

TEST(FunctionUnits, Evaluation)
{
  EXPECT_EQ(double(at(1, 1).fitness()), 1.0);
  EXPECT_EQ(double(at(0, 0).fitness()), 0.0);
  EXPECT_NEAR(double(at(3.0 / 7, 2.0 / 7).fitness()), -4.0 / 7, 1e-15);
  EXPECT_TRUE(Affectation().invalid());
  EXPECT_EQ(Affectation().first, 0.0);

  // The incremental value is f at the moved point; the point is unchanged.
  DeviationIncrEval incr;
  // Three points times three moves. The tolerance allows for the incremental formula rounding
  // differently from a full evaluation.
  for (auto p : {std::make_pair(0.0, 0.0), std::make_pair(1.5, -2.0), std::make_pair(-0.3, 0.7)})
    for (auto m : {std::make_pair(1.0, 1.0), std::make_pair(-0.5, 2.0), std::make_pair(0.0, -1.0)})
    {
      const Affectation point = at(p.first, p.second);
      Deviation d;
      d.first = m.first;
      d.second = m.second;
      EXPECT_NEAR(double(incr(d, point)),
                  double(at(p.first + m.first, p.second + m.second).fitness()), 1e-12);
      // Applying a move changes the coordinates but keeps the old fitness, so whoever applies it
      // must store the new value afterwards.
      Affectation moved = point;
      d(moved);
      EXPECT_EQ(moved.first, p.first + m.first);
      EXPECT_EQ(double(moved.fitness()), double(point.fitness())); // not touched
    }
  Deviation d;
  // A default point has no valid fitness to start from, so the incremental evaluation throws.
  EXPECT_THROW(incr(d, Affectation()), std::runtime_error);
}

TEST(FunctionUnits, Neighbourhood)
{
  DeviationNext unit(1, 1);
  // The second coordinate runs fastest and goes one step past the bound, to 2, while the first
  // stops at 1: 3 values times 4 gives 12 moves.
  const std::vector<std::pair<double, double> > expected = {
    {-1, -1}, {-1, 0}, {-1, 1}, {-1, 2}, {0, -1}, {0, 0}, {0, 1}, {0, 2}, {1, -1}, {1, 0}, {1, 1}, {1, 2}};
  EXPECT_EQ(walk(unit, 1), expected);

  struct Correction
  {
    double bound, step;
    std::string out;
    double usedBound; // the walk's first move is (-usedBound, -usedBound)
    std::size_t moves;
  };
  // A step above the bound becomes half the bound: bound 1 with step 2 gives 0.5. The first
  // coordinate then takes 5 values from -1 to 1 and the second 6 values up to 1.5, so 30 moves.
  // Bound 2 with step 1 has the same 5 by 6 shape.
  const std::vector<Correction> cases = {
    {1, 2, "[deviation_next][DeviationNext]: step is higher than bound, 2 is tranformed to 0.5.\n", 1, 30},
    {-1, -0.5,
     "[deviation_next][DeviationNext]: bound is negative, -1 is tranformed to 1.\n"
     "[deviation_next][DeviationNext]: step is negative, -0.5 is tranformed to 0.5.\n",
     1, 30},
    {2, 1, "", 2, 30},
  };
  for (const Correction& c : cases)
  {
    SCOPED_TRACE(c.out);
    testing::internal::CaptureStdout();
    DeviationNext next(c.bound, c.step);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
    EXPECT_EQ(walk(next, c.usedBound).size(), c.moves);
  }

  // A step that cannot move the bound would never end the walk.
  struct Endless
  {
    double bound, step;
    std::string error;
  };
  // The rule is about rounded addition, not just zero: 1 + 1e-300 is still 1 in double precision,
  // and infinity + 1 is still infinity. A NaN bound makes each ordered comparison false, so its
  // step of 1 is reported uncorrected.
  const std::vector<Endless> endless = {
    {1, 0, "the step 0 cannot move the bound 1"},
    {0, 0, "the step 0 cannot move the bound 0"},
    // Halved to 0 after the step-above-bound correction.
    {0, 1, "the step 0 cannot move the bound 0"},
    {1, 1e-300, "the step 1e-300 cannot move the bound 1"},
    {std::numeric_limits<double>::quiet_NaN(), 1, "the step 1 cannot move the bound nan"},
    {std::numeric_limits<double>::infinity(), 1, "the step 1 cannot move the bound inf"},
  };
  for (const Endless& c : endless)
  {
    SCOPED_TRACE(c.error);
    testing::internal::CaptureStdout();
    // Caught by hand because the whole message is compared, not just the exception type.
    try
    {
      DeviationNext next(c.bound, c.step);
      ADD_FAILURE() << "accepted";
    }
    catch (const std::runtime_error& e)
    {
      EXPECT_EQ(std::string(e.what()), "[deviation_next][DeviationNext]: " + c.error
                                         + ", the neighbourhood would never end.");
    }
    // The correction for bound 0 and step 1 may have been printed before the throw. The capture
    // must be closed in each round, as a second one cannot be opened while the first is active.
    testing::internal::GetCapturedStdout();
  }
}

TEST(FunctionUnits, Initialisers)
{
  testing::internal::CaptureStdout();
  AffectationInit init(-2);
  DeviationInit moveInit(-3);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[affectation_init][AffectationInit]: bound is negative, -2 is tranformed to 2.\n"
            "[deviation_init][DeviationInit]: bound is negative, -3 is tranformed to 3.\n");
  Deviation d;
  moveInit(d, Affectation());
  // The first move is the corner (-bound, -bound), using the corrected bound 3.
  EXPECT_EQ(d, std::make_pair(-3.0, -3.0));

  // Four draws: |x1|, its sign, |x2|, its sign.
  vy::rng.reseed(17);
  // A second generator with the same seed replays the draws, so each coordinate can be predicted
  // exactly.
  vyRng ref(17);
  bool negative[2] = {false, false};
  for (int i = 0; i < 200; ++i)
  {
    Affectation p;
    init(p);
    // Declarators in one declaration are initialised from left to right, which fixes the draw
    // order: size, sign, size, sign.
    const double u1 = ref.uniform(), s1 = ref.uniform(), u2 = ref.uniform(), s2 = ref.uniform();
    // A sign draw below 0.5 means negative: with bound 2, a size draw of 0.25 and a sign draw of
    // 0.3 give -0.5.
    ASSERT_EQ(p.first, s1 < 0.5 ? -2 * u1 : 2 * u1);
    ASSERT_EQ(p.second, s2 < 0.5 ? -2 * u2 : 2 * u2);
    EXPECT_TRUE(p.invalid());
    negative[0] |= p.first < 0;
    negative[1] |= p.second < 0;
  }
  EXPECT_TRUE(negative[0] && negative[1]);
}

TEST(FunctionUnits, Climbs)
{
  struct Climb
  {
    const char* what;
    double x1, x2, bound, step;
    bool best;
    double endX1, endX2, endF;
  };
  // In the last case each reachable point has coordinates that are multiples of 0.5, so the climb
  // stops at -0.5 and cannot reach the lower value -4/7 at (3/7, 2/7).
  const std::vector<Climb> cases = {
    // The first of several moves reaching 0, then a pass finding nothing better.
    {"best from (1,1)", 1, 1, 1, 1, true, 0, 0, 0},
    {"first from (1,1)", 1, 1, 1, 1, false, 0, 0, 0},
    {"best from (0,0), step 0.5", 0, 0, 1, 0.5, true, 0.5, 0, -0.5},
  };
  for (const Climb& c : cases)
  {
    SCOPED_TRACE(c.what);
    DeviationInit init(c.bound);
    DeviationNext next(c.bound, c.step);
    DeviationIncrEval incr;
    AffectationEval eval;
    lqBestImprSelect<Deviation> best;
    lqFirstImprSelect<Deviation> first;
    // The cast gives both branches the common base type; without it the two unrelated selector
    // types would not compile in one conditional expression.
    lqMoveSelect<Deviation>& select = c.best ? static_cast<lqMoveSelect<Deviation>&>(best) : first;
    lqHC<Deviation> climber(init, next, incr, select, eval);
    Affectation p = at(c.x1, c.x2);
    climber(p);
    EXPECT_EQ(p.first, c.endX1);
    EXPECT_EQ(p.second, c.endX2);
    EXPECT_EQ(double(p.fitness()), c.endF);
  }
}
