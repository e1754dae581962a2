// The climber calls its parts directly when their dynamic types are the ones
// it was given; any part of another dynamic type (an override reached only
// through a virtual call) must still be the one that runs, in the original
// and in its copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "localsearch.h"
#include "vyVector.h"

namespace
{
typedef vyVector<int, int> Sol;

// A step of -2 .. +2 on one position x; the fitness is -(x - 7)^2, so a best
// improvement climb from 0 goes 0, 2, 4, 6, 7: five passes of five moves.
struct Step : public lqMove<Sol>
{
  int delta = 0;
  void operator()(Sol& s) { s[0] += delta; }
};

int value(int x) { return -(x - 7) * (x - 7); }

struct Init : public lqMoveInit<Step>
{
  void operator()(Step& m, const Sol&) { m.delta = -2; }
};
struct Next : public lqNextMove<Step>
{
  bool operator()(Step& m, const Sol&)
  {
    if (m.delta >= 2)
      return false;
    ++m.delta;
    return true;
  }
};
struct Incr : public lqMoveIncrEval<Step>
{
  int operator()(const Step& m, const Sol& s) { return value(s[0] + m.delta); }
};
struct Eval : public vyEvalFunc<Sol>
{
  void operator()(Sol& s) { s.fitness(value(s[0])); }
};

// Overrides that count their calls and otherwise behave as the base.
struct CountingInit : public Init
{
  int* calls;
  explicit CountingInit(int* c) : calls(c) {}
  void operator()(Step& m, const Sol& s)
  {
    ++*calls;
    Init::operator()(m, s);
  }
};
struct CountingNext : public Next
{
  int* calls;
  explicit CountingNext(int* c) : calls(c) {}
  bool operator()(Step& m, const Sol& s)
  {
    ++*calls;
    return Next::operator()(m, s);
  }
};
struct CountingIncr : public Incr
{
  int* calls;
  explicit CountingIncr(int* c) : calls(c) {}
  int operator()(const Step& m, const Sol& s)
  {
    ++*calls;
    return Incr::operator()(m, s);
  }
};
// It has no clone of its own: the inherited one would slice it, so a climber
// over it refuses to be copied.
struct CountingSelect : public lqBestImprSelect<Step>
{
  int* calls;
  explicit CountingSelect(int* c) : calls(c) {}
  bool update(const Step& m, const int& f)
  {
    ++*calls;
    return lqBestImprSelect<Step>::update(m, f);
  }
};
// Its copy counts into the same place.
struct CopiedCountingSelect : public CountingSelect
{
  explicit CopiedCountingSelect(int* c) : CountingSelect(c) {}
  std::unique_ptr<lqMoveSelect<Step>> clone() const
  {
    return std::unique_ptr<lqMoveSelect<Step>>(new CopiedCountingSelect(*this));
  }
};

struct DispatchCase
{
  const char* overridden;  // the part whose dynamic type is not its static one
  int callsPerClimb;       // calls to that part in one climb from 0
  int callsPerCopyClimb;   // calls made by a clone's climb from 0; -1: no clone
};

// A case prints as its part (gtest would otherwise dump its bytes).
void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.overridden; }

class Dispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, OverridesRunAndCopiesClimbAlike)
{
  const DispatchCase& c = GetParam();
  const std::string part = c.overridden;
  int calls = 0;
  Init plainInit;
  Next plainNext;
  Incr plainIncr;
  lqBestImprSelect<Step> plainSelect;
  CountingInit countingInit(&calls);
  CountingNext countingNext(&calls);
  CountingIncr countingIncr(&calls);
  CountingSelect countingSelect(&calls);
  CopiedCountingSelect copiedSelect(&calls);
  Eval eval;

  // The static types are the base classes whatever the object.
  Init& init = part == "init" ? countingInit : plainInit;
  Next& next = part == "next" ? countingNext : plainNext;
  Incr& incr = part == "incr" ? countingIncr : plainIncr;
  lqBestImprSelect<Step>& select =
    part == "select" ? countingSelect : part == "copied select" ? copiedSelect : plainSelect;
  lqHC<Step> hc(init, next, incr, select, eval);

  Sol s(1, 0);
  EXPECT_TRUE(hc(s));
  EXPECT_EQ(s[0], 7);
  EXPECT_EQ(s.fitness(), 0);
  EXPECT_EQ(calls, c.callsPerClimb);

  calls = 0;
  if (c.callsPerCopyClimb < 0)
    EXPECT_THROW(hc.clone(), std::logic_error);
  else
  {
    std::unique_ptr<lqHC<Step>> copy = hc.clone();
    Sol t(1, 0);
    EXPECT_TRUE((*copy)(t));
    EXPECT_EQ(t[0], 7);
    EXPECT_EQ(t.fitness(), 0);
    EXPECT_EQ(calls, c.callsPerCopyClimb);
  }

  // The original is unaffected by its copy and climbs the same again.
  calls = 0;
  Sol u(1, 1);
  EXPECT_TRUE(hc(u));
  EXPECT_EQ(u[0], 7);
}

INSTANTIATE_TEST_SUITE_P(
  Parts, Dispatch,
  ::testing::Values(DispatchCase{"none", 0, 0}, DispatchCase{"init", 5, 5},
                    DispatchCase{"next", 25, 25}, DispatchCase{"incr", 25, 25},
                    DispatchCase{"select", 25, -1}, DispatchCase{"copied select", 25, 25}),
  [](const ::testing::TestParamInfo<DispatchCase>& info) {
    std::string name = info.param.overridden;
    for (char& ch : name)
      if (ch == ' ')
        ch = '_';
    return name;
  });

// A part known only by its interface is called virtually, and the explorer
// passes the same moves to it as to the concrete parts.
TEST(Dispatch, PartsKnownByTheirInterfacesClimbAlike)
{
  int calls = 0;
  CountingInit countingInit(&calls);
  Next plainNext;
  Incr plainIncr;
  lqBestImprSelect<Step> plainSelect;
  lqMoveInit<Step>& init = countingInit;
  lqNextMove<Step>& next = plainNext;
  lqMoveIncrEval<Step>& incr = plainIncr;
  lqMoveSelect<Step>& select = plainSelect;
  lqHCMoveLoopExpl<Step> expl(init, next, incr, select);
  Eval eval;
  lqHC<Step> hc(expl, eval);
  Sol s(1, 14);
  EXPECT_TRUE(hc(s));
  EXPECT_EQ(s[0], 7);
  EXPECT_EQ(calls, 5);  // 14, 12, 10, 8, 7

  std::unique_ptr<lqHC<Step>> copy = hc.clone();
  Sol t(1, 14);
  EXPECT_TRUE((*copy)(t));
  EXPECT_EQ(t[0], 7);
  EXPECT_EQ(calls, 10);
}
// Parts whose own function of the interface's name is no override (a
// template, or an overload of another signature): virtual dispatch reaches
// the base's function, so the pass must run that one too.
struct TemplateNext : public Next
{
  int* calls;
  explicit TemplateNext(int* c) : calls(c) {}
  template <class M>
  bool operator()(M&, const Sol&)
  {
    ++*calls;
    return false;
  }
};
struct OverloadedIncr : public Incr
{
  int* calls;
  explicit OverloadedIncr(int* c) : calls(c) {}
  int operator()(const Step&, const Sol&, int = 0)
  {
    ++*calls;
    return 0;
  }
};

TEST(Dispatch, FunctionsThatOverrideNothingAreNotCalled)
{
  int calls = 0;
  Init init;
  TemplateNext templateNext(&calls);
  Next plainNext;
  OverloadedIncr overloadedIncr(&calls);
  Incr plainIncr;
  lqBestImprSelect<Step> select;
  Eval eval;
  {
    lqHC<Step> hc(init, templateNext, plainIncr, select, eval);
    Sol s(1, 0);
    EXPECT_TRUE(hc(s));
    EXPECT_EQ(s[0], 7);
  }
  {
    lqHC<Step> hc(init, plainNext, overloadedIncr, select, eval);
    Sol s(1, 0);
    EXPECT_TRUE(hc(s));
    EXPECT_EQ(s[0], 7);
  }
  EXPECT_EQ(calls, 0);
}
}  // namespace
