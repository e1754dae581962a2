// Infinite and NaN values (and the extreme finite ones) in genes, fitnesses,
// particles, strategy parameters and the generator's spare normal draw, saved
// into a state file and loaded back: each reads back as the value written.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "multiobjective.h"
#include "run_entries.h"
#include "vyParetoFitness.h"
#include "vyPop.h"
#include "vyRNG.h"
#include "vyReal.h"
#include "vyRealParticle.h"
#include "vyState.h"

namespace
{
const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// The values every kind carries in turn: infinities and NaNs of either sign,
// and the finite values with the longest or most unusual texts.
const std::vector<double> awkward = {inf,  -inf, nan, -nan, std::numeric_limits<double>::max(),
                                     std::numeric_limits<double>::denorm_min(), -0.0, 1.0 / 3};

// The same value: NaN counts as one value, whatever its payload, but keeps
// its sign; -0 is not 0.
void expectSame(double back, double written, const std::string& where)
{
  SCOPED_TRACE(where);
  EXPECT_EQ(std::fpclassify(back), std::fpclassify(written)) << back << " for " << written;
  EXPECT_EQ(std::signbit(back), std::signbit(written)) << back << " for " << written;
  if (!std::isnan(written))
  {
    EXPECT_EQ(back, written);
  }
}

void expectSame(const std::vector<double>& back, const std::vector<double>& written, const std::string& where)
{
  ASSERT_EQ(back.size(), written.size()) << where;
  for (std::size_t i = 0; i < written.size(); ++i)
    expectSame(back[i], written[i], where + "[" + std::to_string(i) + "]");
}

// A folder of its own for the test's state files, removed at the end.
class NonFiniteState : public testing::Test
{
protected:
  void SetUp() override
  {
    char name[] = "/tmp/vy-nonfinite-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir = name;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // `object` saved alone into a state file, then loaded into `into`.
  void throughStateFile(vyPersistent& object, vyPersistent& into)
  {
    const std::string file = dir + "/state" + std::to_string(++files) + ".sav";
    vyState saved;
    saved.registerObject(object);
    ASSERT_TRUE(saved.save(file));
    vyState loaded;
    loaded.registerObject(into);
    loaded.load(file);  // throws "could not read section ..." when a value does not read
  }

  std::string dir;
  int files = 0;
};

typedef vyScalarFitness<double, std::greater<double> > MinFitness;

struct TwoObjectives
{
  static unsigned nObjectives() { return 2; }
  static bool minimizing(int) { return true; }
  static bool maximizing(int) { return false; }
  static double tolerance() { return 0.0; }
};
} // namespace

// Genes and fitnesses of the real genome, in a population, with a plain and
// a minimised fitness: a run whose fitness overflows saves -inf.
TEST_F(NonFiniteState, RealGenomesInAPopulation)
{
  vyPop<vyReal<double> > pop;
  vyPop<vyReal<MinFitness> > minPop;
  for (double x : awkward)
  {
    vyReal<double> g(awkward.size());
    std::copy(awkward.begin(), awkward.end(), g.begin());
    std::rotate(g.begin(), g.begin() + pop.size(), g.end());
    g.fitness(x);
    pop.push_back(g);
    vyReal<MinFitness> m;
    static_cast<std::vector<double>&>(m) = g;
    m.fitness(x);
    minPop.push_back(m);
  }
  vyPop<vyReal<double> > back;
  vyPop<vyReal<MinFitness> > minBack;
  throughStateFile(pop, back);
  throughStateFile(minPop, minBack);
  ASSERT_EQ(back.size(), pop.size());
  ASSERT_EQ(minBack.size(), pop.size());
  for (std::size_t i = 0; i < pop.size(); ++i)
  {
    const std::string at = "individual " + std::to_string(i);
    expectSame(back[i].fitness(), pop[i].fitness(), at + " fitness");
    expectSame(back[i], pop[i], at + " genes");
    expectSame(static_cast<double>(minBack[i].fitness()), pop[i].fitness(), at + " minimised fitness");
    expectSame(minBack[i], pop[i], at + " genes of the minimised genome");
  }
}

// A Pareto fitness, and a multi-objective solution's objective vector and
// genes.
TEST_F(NonFiniteState, ObjectiveValues)
{
  typedef vyVector<vyParetoFitness<TwoObjectives>, double> ParetoGenome;
  typedef lqvyVector<lqvyRealObjectiveVector<TwoObjectives>, double, double, double> Solution;
  for (std::size_t i = 0; i < awkward.size(); ++i)
  {
    const double a = awkward[i], b = awkward[(i + 1) % awkward.size()];
    const std::string at = "values " + std::to_string(i);
    ParetoGenome g(2, a);
    vyParetoFitness<TwoObjectives> f;
    f[0] = a;
    f[1] = b;
    g.fitness(f);
    ParetoGenome gBack;
    throughStateFile(g, gBack);
    ASSERT_FALSE(gBack.invalid()) << at;
    expectSame(gBack.fitness(), g.fitness(), at + " Pareto fitness");
    expectSame(gBack, g, at + " genes");

    Solution s(2, b);
    s.objectiveVector(lqvyRealObjectiveVector<TwoObjectives>(std::vector<double>{a, b}));
    Solution sBack;
    throughStateFile(s, sBack);
    ASSERT_FALSE(sBack.invalidObjectiveVector()) << at;
    expectSame(sBack.objectiveVector(), s.objectiveVector(), at + " objective vector");
    expectSame(sBack, s, at + " solution genes");
  }
}

// A particle's best fitness and best positions.
TEST_F(NonFiniteState, Particles)
{
  vyRealParticle<double> p(awkward.size());
  p.bestPositions = awkward;
  for (double x : awkward)
  {
    p.best(x);
    std::rotate(p.bestPositions.begin(), p.bestPositions.begin() + 1, p.bestPositions.end());
    vyRealParticle<double> back;
    throughStateFile(p, back);
    ASSERT_FALSE(back.invalidBest());
    expectSame(back.best(), x, "best fitness");
    expectSame(back.bestPositions, p.bestPositions, "best positions");
  }
}

// The strategy genomes' deviations and correlations, and a bit string's
// fitness.
TEST_F(NonFiniteState, StrategyParameters)
{
  for (std::size_t i = 0; i < awkward.size(); ++i)
  {
    const double x = awkward[i];
    const std::string at = "value " + std::to_string(i);
    vyEsSimple<double> simple;
    simple.resize(1, x);
    simple.fitness(x);
    simple.stdev = x;
    vyEsSimple<double> simpleBack;
    throughStateFile(simple, simpleBack);
    expectSame(simpleBack.stdev, x, at + " common deviation");
    expectSame(simpleBack.fitness(), x, at + " fitness");

    vyEsFull<MinFitness> full;
    full.resize(2, x);
    full.fitness(x);
    full.stdevs = {x, -x};
    full.correlations = awkward;
    vyEsFull<MinFitness> fullBack;
    throughStateFile(full, fullBack);
    expectSame(fullBack.stdevs, full.stdevs, at + " deviations");
    expectSame(fullBack.correlations, full.correlations, at + " correlations");
    expectSame(fullBack, full, at + " genes");
    expectSame(static_cast<double>(fullBack.fitness()), x, at + " minimised fitness");

    vyBit<double> bits;
    bits.assign(3, true);
    bits.fitness(x);
    vyBit<double> bitsBack;
    throughStateFile(bits, bitsBack);
    expectSame(bitsBack.fitness(), x, at + " bit string's fitness");
  }
}

// The generator's spare normal draw is the next normal() after loading.
TEST_F(NonFiniteState, GeneratorsSpareNormalDraw)
{
  for (double x : awkward)
  {
    vyRng written(5);
    written.normal();  // leaves a spare draw
    // Its text ends with the spare draw: put x there.
    std::ostringstream os;
    written.printOn(os);
    std::string text = os.str();
    std::ostringstream value;
    vyPrintExact(value, x);
    text = text.substr(0, text.rfind(' ') + 1) + value.str();
    std::istringstream is(text);
    written.readFrom(is);
    ASSERT_FALSE(is.fail()) << text.substr(text.rfind(' '));

    vyRng back(9);
    throughStateFile(written, back);
    expectSame(back.normal(), x, "spare draw " + value.str());
    EXPECT_EQ(back.rand(), written.rand());
  }
}
