// Pareto fitness: its order with a tolerance, its text alone, in a genome
// and as a statistic's parameter, the per-objective statistics, and sorting
// populations under an order that is not a strict weak ordering.
#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VY.h"
#include "vyAverageStat.h"
#include "vyBestFitnessStat.h"
#include "vyParetoFitness.h"
#include "vyParetoStats.h"
#include "vyParetoTraits.h"
#include "vyPop.h"
#include "vyRNG.h"

typedef vyParetoFitness<MinimizingFitnessTraits> MinFit;

// Maximised objectives and a tolerance that is exact in binary.
struct HalfTraits
{
  static unsigned nObjectives() { return 2; }
  static bool maximizing(int) { return true; }
  static double tolerance() { return 0.5; }
};
typedef vyParetoFitness<HalfTraits> MaxFit;

// A genome with nothing but a fitness, and a tag to tell equals apart.
template <class F>
struct Indi : VY<F>
{
  int tag = 0;
};

TEST(ParetoOrder, FirstObjectiveBeyondTheToleranceDecides)
{
  struct Case
  {
    MinFit a, b;
    bool less;
  } minimising[] = {
      {{1.0, 5.0}, {2.0, 0.0}, false},
      {{2.0, 0.0}, {1.0, 5.0}, true},         // smaller is better
      {{1.0, 5.0}, {1.0000005, 0.0}, true},   // equal within 1e-6: the second decides
      {{1.0, 5.0}, {1.0000005, 5.0000009}, false},
      {{1.0000005, 5.0000009}, {1.0, 5.0}, false},  // equal on both: neither is less
      {{0.0, 10.0}, {6e-7, 5.0}, true},       // the cycle: a < b < c < a
      {{6e-7, 5.0}, {1.2e-6, 0.0}, true},
      {{1.2e-6, 0.0}, {0.0, 10.0}, true},
  };
  for (const Case& c : minimising)
    EXPECT_EQ(c.a < c.b, c.less) << c.a << "< " << c.b;

  struct MaxCase
  {
    MaxFit a, b;
    bool less;
  } maximising[] = {
      {{1.0, 0.0}, {1.5, 1.0}, true},    // exactly the tolerance apart: equal, the second decides
      {{1.0, 2.0}, {1.5, 1.0}, false},
      {{1.0, 2.0}, {1.5625, 1.0}, true},  // beyond it: the first decides, larger is better
      {{2.0, 0.0}, {1.0, 9.0}, false},
  };
  for (const MaxCase& c : maximising)
    EXPECT_EQ(c.a < c.b, c.less) << c.a << "< " << c.b;

  EXPECT_EQ(MinFit(), MinFit({0.0, 0.0}));
}

// A value holding fewer entries than there are objectives (resized by hand,
// or made before the program set its objectives) is refused, not read past.
TEST(ParetoOrder, FewerValuesThanObjectivesAreRefused)
{
  MinFit one({0.0});  // ties on the first objective, so the second is read
  EXPECT_THROW((void)(one < MinFit()), std::out_of_range);
  EXPECT_THROW((void)(MinFit() < one), std::out_of_range);
  typedef vyParetoFitness<vyVariableParetoTraits> VarFit;
  VarFit early;  // no objectives yet
  vyVariableParetoTraits::setup({false, false});
  EXPECT_THROW((void)(early < VarFit()), std::out_of_range);
  vyVariableParetoTraits::setup({});
  EXPECT_FALSE(MinFit({1.0, 2.0, 3.0}) < MinFit({1.0, 2.0, 4.0})) << "values beyond the objectives are not compared";

  vyPop<Indi<MinFit> > pop;
  pop.resize(2);
  pop[0].fitness(MinFit({1.0, 2.0}));
  pop[1].fitness(one);
  vyBestFitnessStat<Indi<MinFit> > best;
  EXPECT_THROW(best(pop), std::out_of_range);
}

TEST(ParetoText, ValuesEachFollowedByABlank)
{
  std::ostringstream os;
  os << MinFit() << '|' << MinFit({1.5, -2.0});
  EXPECT_EQ(os.str(), "0 0 |1.5 -2 ");

  MinFit three({9.0, 9.0, 9.0});
  std::istringstream is("3.5 2");
  is >> three;
  EXPECT_FALSE(is.fail());
  EXPECT_EQ(three, MinFit({3.5, 2.0}));
  std::istringstream bad("3.5 x");
  bad >> three;
  EXPECT_TRUE(bad.fail());

  // Inside a genome: the VY part and back.
  Indi<MinFit> g;
  g.fitness(MinFit({0.25, 3.0}));
  std::ostringstream gs;
  g.printOn(gs);
  EXPECT_EQ(gs.str(), "0.25 3  ");
  Indi<MinFit> back;
  std::istringstream gi(gs.str());
  back.readFrom(gi);
  EXPECT_FALSE(gi.fail());
  EXPECT_EQ(back.fitness(), g.fitness());
}

template <class F>
vyPop<Indi<F> > popOf(const std::vector<F>& fits)
{
  vyPop<Indi<F> > pop;
  for (std::size_t i = 0; i < fits.size(); ++i)
  {
    Indi<F> g;
    g.fitness(fits[i]);
    g.tag = static_cast<int>(i);
    pop.push_back(g);
  }
  return pop;
}

TEST(ParetoStats, AverageAndBestPerObjective)
{
  vyAverageStat<Indi<MinFit> > avg;
  vyBestFitnessStat<Indi<MinFit> > best;
  avg(popOf<MinFit>({{1, 2}, {3, 4}}));
  EXPECT_EQ(avg.value(), MinFit({2, 3}));
  best(popOf<MinFit>({{1, 4}, {3, 2}}));
  EXPECT_EQ(best.value(), MinFit({1, 2})) << "entries from different individuals";
  EXPECT_EQ(best.getValue(), "1 2 ") << "the values, not the counted vector form";
  EXPECT_EQ(avg.longName(), "Average Fitness");
  EXPECT_EQ(best.longName(), "Best ");

  vyBestFitnessStat<Indi<MaxFit> > bestMax;
  bestMax(popOf<MaxFit>({{1, 4}, {3, 2}, {3, 1}}));
  EXPECT_EQ(bestMax.value(), MaxFit({3, 4}));

  // A parameter's text sets the value back the same way.
  best.setValue("0.5 7");
  EXPECT_EQ(best.value(), MinFit({0.5, 7}));

  vyPop<Indi<MinFit> > empty;
  EXPECT_THROW(avg(empty), std::runtime_error);
  EXPECT_THROW(best(empty), std::runtime_error);
  vyPop<Indi<MinFit> > unevaluated(popOf<MinFit>({{1, 2}}));
  unevaluated[0].invalidate();
  EXPECT_THROW(best(unevaluated), std::runtime_error);
}

// Near-ties that chain round the tolerance: no strict weak ordering, so a
// standard sort could read outside the range. Every sort must still keep
// each member exactly once, and order well-separated fitnesses best first.
TEST(ParetoSort, NearTiedPopulationsSortWithinRangeAndKeepEveryMember)
{
  vy::rng.reseed(5);
  std::vector<MinFit> fits;
  for (int i = 0; i < 48; ++i)
    fits.push_back(MinFit({vy::rng.random(4) * 6e-7, static_cast<double>(vy::rng.random(11))}));
  vyPop<Indi<MinFit> > pop = popOf(fits);

  auto tagsOf = [](const std::vector<const Indi<MinFit>*>& v) {
    std::vector<int> t;
    for (const Indi<MinFit>* p : v)
      t.push_back(p->tag);
    std::sort(t.begin(), t.end());
    return t;
  };
  std::vector<int> all(48);
  for (int i = 0; i < 48; ++i)
    all[i] = i;

  std::vector<const Indi<MinFit>*> view;
  pop.sort(view);
  EXPECT_EQ(tagsOf(view), all);
  pop.nth_element(10, view);
  EXPECT_EQ(tagsOf(view), all);
  vyPop<Indi<MinFit> > sorted(pop);
  sorted.sort();
  std::vector<int> tags;
  for (const auto& g : sorted)
    tags.push_back(g.tag);
  std::sort(tags.begin(), tags.end());
  EXPECT_EQ(tags, all);

  // Separated by far more than the tolerance: a real order, best first,
  // equals in their population order.
  vyPop<Indi<MinFit> > clear = popOf<MinFit>({{3, 0}, {1, 5}, {2, 0}, {1, 5}, {1, 2}});
  clear.sort();
  std::vector<int> order;
  for (const auto& g : clear)
    order.push_back(g.tag);
  EXPECT_EQ(order, (std::vector<int>{4, 1, 3, 2, 0}));
}

TEST(VariableParetoTraits, StartEmptyAndTakeTheProgramsSetting)
{
  EXPECT_EQ(vyVariableParetoTraits::nObj, 0u);
  EXPECT_TRUE(vyVariableParetoTraits::bObj.empty());
  vyVariableParetoTraits::setup({true, false, true});
  typedef vyParetoFitness<vyVariableParetoTraits> VarFit;
  EXPECT_EQ(VarFit().size(), 3u);
  EXPECT_TRUE(VarFit({0, 0, 1}) < VarFit({0, 0, 2}));
  EXPECT_TRUE(VarFit({0, 2, 1}) < VarFit({0, 1, 1}));
  EXPECT_THROW(vyVariableParetoTraits::maximizing(3), std::out_of_range);
  vyVariableParetoTraits::setup({});
}
