// Worth assignments (ranking, sharing) and the roulette over worths.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "fixture.h"
#include "vyDistance.h"
#include "vyNanLast.h"
#include "vyPerf2Worth.h"
#include "vyRanking.h"
#include "vyRankingSelect.h"
#include "vyRouletteWorthSelect.h"
#include "vySelectNumber.h"
#include "vySelectors.h"
#include "vySharing.h"
#include "vySharingSelect.h"

namespace {

void expectWorths(const std::vector<double>& got, const std::vector<double>& want)
{
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-12) << "worth " << i;
}

TEST(Ranking, WorthsByRankStayAlignedWithThePopulation)
{
  // Index order deliberately not rank order.
  const std::vector<double> fitnesses = {1, 4, 2, 3};
  struct Case
  {
    double pressure, exponent;
    std::vector<double> maxWorths;  // maximised: 4 is best
    std::vector<double> minWorths;  // minimised: 1 is best
  } cases[] = {
      // linear, pressure 2: alpha 1/6, beta 0
      {2, 1, {1. / 6, 4. / 6, 2. / 6, 3. / 6}, {4. / 6, 1. / 6, 3. / 6, 2. / 6}},
      // pressure 1: everyone 1/n
      {1, 1, {0.25, 0.25, 0.25, 0.25}, {0.25, 0.25, 0.25, 0.25}},
      // linear, pressure 1.5: alpha 1/12, beta 1/8
      {1.5, 1, {1. / 12 + .125, 4. / 12 + .125, 2. / 12 + .125, 3. / 12 + .125},
       {4. / 12 + .125, 1. / 12 + .125, 3. / 12 + .125, 2. / 12 + .125}},
      // exponential, pressure 2, exponent 2: gamma 1/2, beta 0
      {2, 2, {0.5 / 16, 0.5, 0.5 * 4 / 16, 0.5 * 9 / 16}, {0.5, 0.5 / 16, 0.5 * 9 / 16, 0.5 * 4 / 16}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "pressure " << c.pressure << " exponent " << c.exponent);
    vyRanking<MaxIndi> maxRank(c.pressure, c.exponent);
    maxRank(makePop<MaxIndi>(fitnesses));
    expectWorths(maxRank.value(), c.maxWorths);
    vyRanking<MinIndi> minRank(c.pressure, c.exponent);
    minRank(makePop<MinIndi>(fitnesses));
    expectWorths(minRank.value(), c.minWorths);
  }
}

TEST(Ranking, EqualFitnessesGetDistinctWorths)
{
  vyRanking<MaxIndi> ranking(2, 1);
  ranking(makePop<MaxIndi>({3, 3, 3}));
  std::vector<double> w = ranking.value();
  std::sort(w.begin(), w.end());
  expectWorths(w, {1. / 3, 2. / 3, 1.0});
}

TEST(Ranking, ParameterViewAndTooSmallPopulations)
{
  vyRanking<MaxIndi> ranking(2, 1);
  EXPECT_EQ(ranking.longName(), "Worths");
  EXPECT_EQ(ranking.description(), "No description");
  // The worths are readable as the parameter's text, as a monitor prints them.
  ranking(makePop<MaxIndi>({1, 2}));
  EXPECT_EQ(ranking.getValue(), "2 1 2 ");
  for (std::size_t n : {0u, 1u})
    expectThrowText<std::runtime_error>([&] { ranking(makePop<MaxIndi>(std::vector<double>(n, 1.0))); },
                                        "Cannot do ranking with population of size <= 1");
  expectThrowText<std::runtime_error>([&] { ranking.lookfor(nullptr, makePop<MaxIndi>({1, 2})); },
                                      "Not found in vyLinearRanking");
}

// Distance between the genes' values, counting calls and remembering the
// argument order.
class GeneDistance : public vyDistance<MaxIndi>
{
public:
  double operator()(const MaxIndi& a, const MaxIndi& b) override
  {
    calls.push_back({a[0], b[0]});
    return std::fabs(position[a[0]] - position[b[0]]);
  }
  std::vector<double> position;
  std::vector<std::pair<int, int> > calls;
};

TEST(Sharing, FitnessDividedByNicheCount)
{
  GeneDistance d;
  d.position = {0.0, 0.5, 10.0, 0.25};
  vySharing<MaxIndi> sharing(1.0, d);
  EXPECT_EQ(sharing.longName(), "Sharing");
  sharing(makePop<MaxIndi>({3, 6, 4, 2}));
  // Similarities: (0,1) .5, (0,3) .75, (1,3) .75; individual 2 stands alone.
  expectWorths(sharing.value(), {3 / 2.25, 6 / 2.25, 4.0, 2 / 2.5});
  // Each pair measured once, the later individual first.
  std::vector<std::pair<int, int> > want = {{1, 0}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {3, 2}};
  EXPECT_EQ(d.calls, want);
}

TEST(Sharing, AllApartGivesFitnessAsWorthAndOneIndividualThrows)
{
  GeneDistance d;
  d.position = {0, 5, 10};
  vySharing<MaxIndi> sharing(1.0, d);
  sharing(makePop<MaxIndi>({3, 1, 2}));
  expectWorths(sharing.value(), {3, 1, 2});
  expectThrowText<std::runtime_error>([&] { sharing(makePop<MaxIndi>({1})); },
                                      "Apptempt to do sharing with population of size 1");
}

TEST(RouletteWheel, WalksTheWorthsAndNeverPassesTheLast)
{
  const std::vector<double> worths = {1, 2, 0, 3};
  for (uint32_t seed = 1; seed <= 60; ++seed)
  {
    Replay r(seed);
    auto got = roulette_wheel(worths.begin(), worths.end(), 6.0, vy::rng);
    double fortune = r.ref.uniform(1.0) * 6.0;
    std::size_t want = fortune < 1 ? 0 : fortune < 3 ? 1 : 3;
    EXPECT_EQ(static_cast<std::size_t>(got - worths.begin()), want) << seed;
    r.expectInStep();
  }
  // A total larger than the sum cannot run past the end.
  vy::rng.reseed(3);
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(roulette_wheel(worths.begin(), worths.end(), 1000.0, vy::rng) - worths.begin(), 3);
}

TEST(RouletteWheel, ExactZeroPicksUniformlyWithASecondDraw)
{
  const std::vector<double> worths = {0, 0, 0, 0, 0};
  for (uint32_t seed = 1; seed <= 20; ++seed)
  {
    Replay r(seed);
    auto got = roulette_wheel(worths.begin(), worths.end(), 0.0, vy::rng);
    r.ref.uniform(1.0);
    EXPECT_EQ(static_cast<uint32_t>(got - worths.begin()), r.ref.random(5));
    r.expectInStep();
  }
}

TEST(RankingSelect, RouletteOverRankWorths)
{
  // Linear ranking, pressure 2, over fitnesses 1, 4, 2, 3: worths 1, 4, 2, 3 sixths
  // by index.
  vyPop<MaxIndi> pop = makePop<MaxIndi>({1, 4, 2, 3});
  vyRankingSelect<MaxIndi> select(2, 1);
  select.setup(pop);
  for (uint32_t seed = 1; seed <= 60; ++seed)
  {
    Replay r(seed);
    int got = select(pop)[0];
    // The worths total 10 sixths; in sixths the walk's edges are 1, 5 and 7.
    double sixths = r.ref.uniform(1.0) * 10.0;
    int want = sixths <= 1 ? 0 : sixths <= 5 ? 1 : sixths <= 7 ? 2 : 3;
    // The walk subtracts in floating point; only the clear cases are checked.
    bool nearEdge = false;
    for (double edge : {1.0, 5.0, 7.0})
      nearEdge = nearEdge || std::fabs(sixths - edge) < 1e-9;
    if (!nearEdge)
    {
      EXPECT_EQ(got, want) << seed;
    }
    r.expectInStep();
  }
}

TEST(RankingSelect, MinimisedFitnessWorksThroughAManyIndividualSelector)
{
  // Worth selectors take the fitness type's own selector interface, so they
  // plug into vySelectNumber whatever the fitness type.
  vyPop<MinIndi> pop = makePop<MinIndi>({5, 1, 9});
  vyRankingSelect<MinIndi> ranking(2, 1);
  vySelectNumber<MinIndi> select(ranking, 300);
  vyPop<MinIndi> dest;
  vy::rng.reseed(1);
  select(pop, dest);
  int counts[3] = {0, 0, 0};
  for (const MinIndi& indi : dest)
    counts[indi[0]]++;
  // Worths 2/3, 1, 1/3 by index: the minimum (index 1) is picked most.
  EXPECT_GT(counts[1], counts[0]);
  EXPECT_GT(counts[0], counts[2]);
  EXPECT_GT(counts[2], 0);
}

TEST(SharingSelect, PicksByInverseCrowding)
{
  GeneDistance d;
  d.position = {0, 0, 0, 100};
  vySharingSelect<MaxIndi> select(1.0, d);
  vyPop<MaxIndi> pop = makePop<MaxIndi>({1, 1, 1, 1});
  vySelectNumber<MaxIndi> many(select, 400);
  vyPop<MaxIndi> dest;
  vy::rng.reseed(2);
  many(pop, dest);
  int lonely = 0;
  for (const MaxIndi& indi : dest)
    lonely += indi[0] == 3;
  // Worths 1/3, 1/3, 1/3, 1: the lone individual gets half of the picks.
  EXPECT_GT(lonely, 150);
  EXPECT_LT(lonely, 250);
}

#ifndef NDEBUG
TEST(RouletteWorthSelect, PickAfterThePopulationChangedIsCaughtInCheckedBuilds)
{
  vyPop<MaxIndi> pop = makePop<MaxIndi>({1, 4, 2, 3});
  vyRankingSelect<MaxIndi> select(2, 1);
  select.setup(pop);
  for (MaxIndi& indi : pop)
    indi.fitness(indi.fitness() + 10);
  expectThrowText<std::runtime_error>([&] { select(pop); }, "vySelectFromWorth: fitnesses are not in sync");
}
#endif

TEST(RouletteWorthSelect, WorthsFromALargerPopulationAreRefused)
{
  vyRankingSelect<MaxIndi> select(2, 1);
  select.setup(makePop<MaxIndi>({1, 2, 3, 4, 5, 6, 7, 8}));
  vyPop<MaxIndi> small = makePop<MaxIndi>({1});
  vy::rng.reseed(4);
  bool refused = false;
  for (int i = 0; i < 20 && !refused; ++i)
  {
    try
    {
      select(small);
    }
    catch (const std::runtime_error&)
    {
      refused = true;
    }
  }
  EXPECT_TRUE(refused);
}

// Worths set by hand, to see sort_pop and resize on their own.
class FixedWorth : public vyPerf2Worth<MaxIndi, double>
{
public:
  FixedWorth() : vyPerf2Worth<MaxIndi, double>("Fixed") {}
  void operator()(const vyPop<MaxIndi>&) override {}
};

TEST(Perf2Worth, SortPopAndResizeKeepWorthsAligned)
{
  FixedWorth w;
  EXPECT_EQ(w.longName(), "Fixed");
  EXPECT_TRUE(w.value().empty());
  vyPop<MaxIndi> pop = makePop<MaxIndi>({10, 20, 30, 40});
  w.value() = {0.2, 0.9, 0.1, 0.5};
  w.sort_pop(pop);
  EXPECT_EQ(ids(pop), (std::vector<int>{1, 3, 0, 2}));
  EXPECT_EQ(w.value(), (std::vector<double>{0.9, 0.5, 0.2, 0.1}));
  w.resize(pop, 6);
  EXPECT_EQ(pop.size(), 6u);
  EXPECT_EQ(w.value(), (std::vector<double>{0.9, 0.5, 0.2, 0.1, 0, 0}));
  EXPECT_TRUE(pop[5].invalid());
  w.resize(pop, 2);
  EXPECT_EQ(ids(pop), (std::vector<int>{1, 3}));
  EXPECT_EQ(w.value(), (std::vector<double>{0.9, 0.5}));
  vyPerf2Worth<MaxIndi, double>::compare_worth cmp(w.value());
  EXPECT_TRUE(cmp(0, 1));
  EXPECT_FALSE(cmp(1, 0));
}

// The order that puts NaN last, either way round, is a strict weak ordering
// over numbers, infinities and NaNs of either sign: the three sorts that use
// it need one. Numbers keep the order asked for, NaNs come after all of them.
TEST(NanLast, StrictWeakEitherWayWithNotANumberLast)
{
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  const std::vector<double> values = {nan, -inf, -1.5, -0.0, 0.0, 2, inf, -nan, 2};
  const auto check = [&](auto before, const char* way, bool smallestFirst) {
    SCOPED_TRACE(way);
    const auto equivalent = [&](double a, double b) { return !before(a, b) && !before(b, a); };
    for (double a : values)
      for (double b : values)
      {
        EXPECT_FALSE(before(a, b) && before(b, a)) << a << " " << b;
        EXPECT_EQ(before(a, b), !std::isnan(a) && (std::isnan(b) || (smallestFirst ? a < b : a > b)))
          << a << " " << b;
        for (double c : values)
        {
          EXPECT_FALSE(before(a, b) && before(b, c) && !before(a, c)) << a << " " << b << " " << c;
          EXPECT_FALSE(equivalent(a, b) && equivalent(b, c) && !equivalent(a, c)) << a << " " << b << " " << c;
        }
      }
  };
  check(vyNanLast<std::less<> >(), "smallest first", true);
  check(vyNanLast<std::greater<> >(), "largest first", false);
}

// A worth that is not a number (an objective that was not one) sorts after
// every other, and the others still come largest first: the order stays a
// strict weak ordering, which std::sort needs to stay inside the range.
TEST(Perf2Worth, SortPopPutsNotANumberLast)
{
  const double nan = std::nan("");
  std::vector<double> fitnesses, worths;
  for (int i = 0; i < 40; ++i)
  {
    fitnesses.push_back(i);
    worths.push_back(i % 3 == 0 ? nan : (i * 7) % 40);
  }
  FixedWorth w;
  vyPop<MaxIndi> pop = makePop<MaxIndi>(fitnesses);
  w.value() = worths;
  w.sort_pop(pop);
  ASSERT_EQ(w.value().size(), worths.size());
  const std::vector<int> order = ids(pop);
  std::vector<int> seen(order);
  std::sort(seen.begin(), seen.end());
  for (int i = 0; i < 40; ++i)
  {
    ASSERT_EQ(seen[i], i) << "every individual once";
  }
  for (std::size_t i = 0; i < order.size(); ++i)
  {
    EXPECT_TRUE(w.value()[i] == worths[order[i]] || (std::isnan(w.value()[i]) && std::isnan(worths[order[i]])))
      << "worth " << i << " aligned with its individual";
    EXPECT_EQ(std::isnan(w.value()[i]), i >= 26) << i;
    if (i > 0 && i < 26)
    {
      EXPECT_GE(w.value()[i - 1], w.value()[i]) << i;
    }
  }
}

}  // namespace
