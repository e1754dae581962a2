// Hill climbing on a scripted landscape: a solution is one position x, the
// fitness of x comes from a table, and the neighbourhood is a list of steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "localsearch.h"
#include "vyRNG.h"
#include "vyScalarFitness.h"
#include "vyVector.h"

namespace
{
template <class F>
struct Land
{
  typedef vyVector<F, int> Sol;

  // Index into the step list; -1 (the default) is the null move.
  struct Step : public lqMove<Sol>
  {
    int index = -1;
    int delta() const { return index < 0 ? 0 : steps()[index]; }
    void operator()(Sol& s) { s[0] += delta(); }
  };

  static std::vector<int>& steps()
  {
    static std::vector<int> v;
    return v;
  }
  static std::vector<double>& values()
  {
    static std::vector<double> v;
    return v;
  }
  static F at(int x) { return F(values()[x]); }

  // Records every call so the pass protocol can be checked.
  static std::vector<std::string>& log()
  {
    static std::vector<std::string> v;
    return v;
  }

  struct Init : public lqMoveInit<Step>
  {
    int calls = 0;
    void operator()(Step& m, const Sol&)
    {
      ++calls;
      m.index = 0;
      log().push_back("init");
    }
  };
  struct Next : public lqNextMove<Step>
  {
    bool operator()(Step& m, const Sol&)
    {
      log().push_back("next" + std::to_string(m.index));
      if (m.index + 1 >= static_cast<int>(steps().size()))
        return false;
      ++m.index;
      return true;
    }
  };
  struct Incr : public lqMoveIncrEval<Step>
  {
    F operator()(const Step& m, const Sol& s)
    {
      log().push_back("eval" + std::to_string(m.index));
      return at(s[0] + m.delta());
    }
  };
  struct Eval : public vyEvalFunc<Sol>
  {
    int calls = 0;
    void operator()(Sol& s)
    {
      ++calls;
      s.fitness(at(s[0]));
    }
  };

  static Sol start(int x)
  {
    Sol s(1, x);
    return s;
  }
};

typedef Land<int> L;
typedef vyScalarFitness<double, std::greater<double>> MinFit;
typedef Land<MinFit> M;

// The move functions over a scripted landscape of these values and steps.
struct Parts
{
  L::Init init;
  L::Next next;
  L::Incr incr;
  Parts(const std::vector<double>& values, const std::vector<int>& steps)
  {
    L::values() = values;
    L::steps() = steps;
  }
};

// Selector under test, chosen by name.
template <class Move>
std::unique_ptr<lqMoveSelect<Move>> makeSelect(const std::string& name)
{
  if (name == "best")
    return std::unique_ptr<lqMoveSelect<Move>>(new lqBestImprSelect<Move>());
  if (name == "first")
    return std::unique_ptr<lqMoveSelect<Move>>(new lqFirstImprSelect<Move>());
  return std::unique_ptr<lqMoveSelect<Move>>(new lqRandImprSelect<Move>());
}

struct ClimbCase
{
  const char* select;
  std::vector<double> values;
  std::vector<int> steps;
  int start;
  int endX;       // where the climb stops
  int passes;     // neighbourhood passes made
};

// A case prints as its selector, start and values (gtest would otherwise dump
// its bytes, addresses included).
void PrintTo(const ClimbCase& c, std::ostream* os)
{
  *os << c.select << " from " << c.start << " on";
  for (double v : c.values)
    *os << ' ' << v;
}

class Climb : public ::testing::TestWithParam<ClimbCase> {};

TEST_P(Climb, StopsWhereExpected)
{
  const ClimbCase& c = GetParam();
  Parts p(c.values, c.steps);
  L::Eval eval;
  std::unique_ptr<lqMoveSelect<L::Step>> select = makeSelect<L::Step>(c.select);
  lqHC<L::Step> hc(p.init, p.next, p.incr, *select, eval);

  L::Sol s = L::start(c.start);
  double startValue = c.values[c.start];
  EXPECT_TRUE(hc(s));
  EXPECT_EQ(s[0], c.endX);
  EXPECT_EQ(s.fitness(), c.values[c.endX]);
  EXPECT_GE(s.fitness(), startValue);
  EXPECT_EQ(p.init.calls, c.passes);
  EXPECT_EQ(eval.calls, 1);  // only the unevaluated start
}

// values by position; steps are the neighbourhood in order.
INSTANTIATE_TEST_SUITE_P(
  Selectors, Climb,
  ::testing::Values(
    // best takes the larger step; a neighbour of equal fitness ends the climb
    ClimbCase{"best", {0, 3, 5, 5, 2, 0, 0}, {1, 2}, 0, 2, 2},
    // ties: the first move examined wins
    ClimbCase{"best", {0, 5, 5, 0, 0}, {1, 2}, 0, 1, 2},
    // first improvement takes the first improving step
    ClimbCase{"first", {0, 3, 5, 5, 2, 0, 0}, {1, 2}, 0, 2, 3},
    // nothing improves: one pass, unchanged
    ClimbCase{"best", {0, 9, 4, 3}, {1, 2}, 1, 1, 1},
    ClimbCase{"first", {0, 9, 4, 3}, {1, 2}, 1, 1, 1},
    ClimbCase{"random", {0, 9, 4, 3}, {1, 2}, 1, 1, 1},
    // random improvement with one improving move takes it
    ClimbCase{"random", {0, 1, 0, 0, 0}, {2, 1}, 0, 1, 2}),
  [](const ::testing::TestParamInfo<ClimbCase>& info) {
    return std::string(info.param.select) + std::to_string(info.index);
  });

TEST(HillClimber, FollowsTheFitnessOrderingOfAMinimisedFitness)
{
  M::values() = {9, 7, 4, 6, 1};
  M::steps() = {1};
  M::Init init;
  M::Next next;
  M::Incr incr;
  M::Eval eval;
  lqBestImprSelect<M::Step> select;
  lqHC<M::Step> hc(init, next, incr, select, eval);
  M::Sol s = M::start(0);
  hc(s);
  EXPECT_EQ(s[0], 2);  // 9 -> 7 -> 4, and 6 is worse
  EXPECT_EQ(static_cast<double>(s.fitness()), 4.0);
}

TEST(HillClimber, EvaluatesOnlyAnUnevaluatedSolution)
{
  Parts p({0, 1, 2}, {1});
  L::Eval eval;
  lqBestImprSelect<L::Step> select;
  lqHC<L::Step> hc(p.init, p.next, p.incr, select, eval);
  L::Sol s = L::start(2);
  s.fitness(2);
  L::steps() = {0};
  EXPECT_TRUE(hc(s));
  EXPECT_EQ(eval.calls, 0);
  EXPECT_EQ(s[0], 2);
}

TEST(HillClimber, PassCallsThePartsInProtocolOrder)
{
  // first improvement stops at step 1, yet the next-move call still runs on
  // the working move, and the stored copy (not the advanced move) is applied
  Parts p({0, 1, 2, 3, 4, 5}, {0, 2, 1});
  lqFirstImprSelect<L::Step> select;
  lqHCMoveLoopExpl<L::Step> expl(p.init, p.next, p.incr, select);
  L::Sol current = L::start(1);
  current.fitness(1);
  L::Sol out;
  L::log().clear();
  expl(current, out);
  std::vector<std::string> expected = {"init", "eval0", "next0", "eval1", "next1"};
  EXPECT_EQ(L::log(), expected);
  EXPECT_EQ(out[0], 3);
  EXPECT_EQ(out.fitness(), 3);
  EXPECT_EQ(current[0], 1);
}

TEST(HillClimber, SingleMoveNeighbourhoodIsExaminedOnce)
{
  Parts p({0, 1}, {1});
  lqBestImprSelect<L::Step> select;
  lqHCMoveLoopExpl<L::Step> expl(p.init, p.next, p.incr, select);
  L::Sol current = L::start(0);
  current.fitness(0);
  L::Sol out;
  L::log().clear();
  expl(current, out);
  std::vector<std::string> expected = {"init", "eval0", "next0"};
  EXPECT_EQ(L::log(), expected);
  EXPECT_EQ(out[0], 1);
}

TEST(HillClimber, ErrorsCarryTheirTexts)
{
  Parts p({0, 1}, {1});
  lqBestImprSelect<L::Step> best;
  lqHCMoveLoopExpl<L::Step> expl(p.init, p.next, p.incr, best);
  L::Sol unevaluated = L::start(0);
  L::Sol out;
  try
  {
    expl(unevaluated, out);
    FAIL() << "no exception";
  }
  catch (const std::runtime_error& e)
  {
    EXPECT_STREQ(e.what(), "[lqHCMoveLoopExpl]: The current solution has not been evaluated.");
  }

  L::Step m;
  int f = 0;
  best.init(0);
  try
  {
    best(m, f);
    FAIL() << "no exception";
  }
  catch (const std::runtime_error& e)
  {
    EXPECT_STREQ(e.what(), "[lqBestImprSelect]: no move or/and no fitness already saved, update has to be called first.");
  }
  lqRandImprSelect<L::Step> random;
  random.init(0);
  try
  {
    random(m, f);
    FAIL() << "no exception";
  }
  catch (const std::runtime_error& e)
  {
    EXPECT_STREQ(e.what(), "[lqRandImprSelect]: no move or/and no fitness already saved, update has to be called first.");
  }
  // after an update without improvement the random selector hands out nothing
  random.update(m, 0);
  m.index = 7;
  f = 42;
  random(m, f);
  EXPECT_EQ(m.index, 7);
  EXPECT_EQ(f, 42);

  // an evaluation that leaves the fitness invalid shows on the next read
  struct NoEval : public vyEvalFunc<L::Sol>
  {
    void operator()(L::Sol&) {}
  } noEval;
  lqHC<L::Step> hc(p.init, p.next, p.incr, best, noEval);
  L::Sol s = L::start(0);
  EXPECT_THROW(hc(s), std::runtime_error);
}

TEST(HillClimber, OwnershipAndCopies)
{
  static_assert(!std::is_copy_constructible<lqHC<L::Step>>::value, "a copy would free twice");
  static_assert(!std::is_copy_assignable<lqHC<L::Step>>::value, "a copy would free twice");
  {
    L::Init i;
    L::Next n;
    L::Incr c;
    lqBestImprSelect<L::Step> b;
    L::Eval e;
    EXPECT_EQ(lqHC<L::Step>(i, n, c, b, e).className(), "vyMonOp");
  }

  // a ready-made explorer stays the caller's
  struct Expl : public lqMoveExpl<L::Step>
  {
    bool* alive;
    explicit Expl(bool* a) : alive(a) {}
    ~Expl() { *alive = false; }
    void operator()(const L::Sol& c, L::Sol& n) { n = c; }
  };
  bool alive = true;
  L::Eval eval;
  {
    Expl expl(&alive);
    {
      lqHC<L::Step> hc(expl, eval);
      L::Sol s = L::start(0);
      L::values() = {3};
      EXPECT_TRUE(hc(s));
      EXPECT_THROW(hc.clone(), std::logic_error);
    }
    EXPECT_TRUE(alive);
  }

  // a clone climbs like the original with a selector of its own
  Parts p({0, 3, 5, 5, 2, 0, 0}, {1, 2});
  for (std::string name : {"best", "first", "random"})
  {
    std::unique_ptr<lqMoveSelect<L::Step>> select = makeSelect<L::Step>(name);
    std::unique_ptr<lqHC<L::Step>> copy;
    L::Sol a = L::start(0);
    L::Sol b = L::start(0);
    {
      lqHC<L::Step> hc(p.init, p.next, p.incr, *select, eval);
      copy = hc.clone();
      vy::rng.reseed(7);
      hc(a);
    }
    select.reset();  // the copy must not depend on the original's selector
    vy::rng.reseed(7);
    (*copy)(b);
    EXPECT_EQ(a[0], b[0]) << name;
  }
}
}  // namespace
