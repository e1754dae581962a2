// One-individual and many-individual selectors: who is picked, and exactly
// which draws are taken, replayed on a second generator seeded alike.
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "fixture.h"
#include "vyDetTournamentSelect.h"
#include "vyProportionalSelect.h"
#include "vyRandomSelect.h"
#include "vySelectMany.h"
#include "vySelectNumber.h"
#include "vySelectors.h"
#include "vySequentialSelect.h"
#include "vyStochTournamentSelect.h"

namespace {

// Index 1 and index 3 share the fitness 1, so a minimised tournament can meet a tie between two
// different individuals. The eight entries are also why some replays below draw random(8)
// directly.
const std::vector<double> kFits = {3, 1, 4, 1, 5, 9, 2, 6};

// The fixture holds no state; it exists so that each TYPED_TEST runs once for MaxIndi and once for
// MinIndi. Expected winners are therefore worked out with operator<, where a < b means that b is
// the better one, and not from raw numbers.
template <class Indi>
class Tournaments : public ::testing::Test
{
};
typedef ::testing::Types<MaxIndi, MinIndi> Both;
TYPED_TEST_SUITE(Tournaments, Both);

TYPED_TEST(Tournaments, DeterministicPicksBestOfItsDrawsFirstAmongEquals)
{
  vyPop<TypeParam> pop = makePop<TypeParam>(kFits);
  // Size 1 is allowed when the function is called directly: the loop over k does not run and the
  // single draw wins. The selector class raises such a size to 2 instead.
  for (unsigned size : {1u, 2u, 3u, 7u})
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
      Replay r(seed);
      const TypeParam& got = deterministic_tournament(pop, size, vy::rng);
      unsigned best = r.ref.random(pop.size());
      for (unsigned k = 1; k < size; ++k)
      {
        unsigned c = r.ref.random(pop.size());
        // The comparison is strict, so an equal later draw does not displace the earlier one.
        // Minimised, drawing index 3 and then index 1, both of fitness 1, keeps 3.
        if (pop[best] < pop[c])
          best = c;
      }
      // Addresses are compared, not fitnesses: a fitness check would accept index 1 in place of
      // index 3, and would also accept a returned copy.
      EXPECT_EQ(&got, &pop[best]) << "size " << size << " seed " << seed;
      r.expectInStep();
    }
}

TYPED_TEST(Tournaments, DeterministicSelectorUsesItsSize)
{
  vyPop<TypeParam> pop = makePop<TypeParam>(kFits);
  vyDetTournamentSelect<TypeParam> select(3);
  for (uint32_t seed = 1; seed <= 20; ++seed)
  {
    Replay r(seed);
    const TypeParam& got = select(pop);
    unsigned best = r.ref.random(8);
    for (int k = 1; k < 3; ++k)
    {
      unsigned c = r.ref.random(8);
      if (pop[best] < pop[c])
        best = c;
    }
    EXPECT_EQ(&got, &pop[best]);
    r.expectInStep();
  }
}

TYPED_TEST(Tournaments, StochasticTakesThreeDrawsInOrder)
{
  vyPop<TypeParam> pop = makePop<TypeParam>(kFits);
  for (double rate : {0.5, 0.75, 1.0})
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
      Replay r(seed);
      const TypeParam& got = stochastic_tournament(pop, rate, vy::rng);
      unsigned i1 = r.ref.random(pop.size());
      unsigned i2 = r.ref.random(pop.size());
      // The flip comes after both index draws and is taken even when they name the same
      // individual, so a call costs three draws whatever the outcome.
      bool b = r.ref.flip(rate);
      // A successful flip gives the better draw, a failed one the worse. Maximised, i1 = 0
      // (fitness 3) and i2 = 4 (fitness 5) give 4 on success and 0 on failure. On a tie the
      // comparison is false, so success gives i1.
      unsigned want = (pop[i1] < pop[i2]) ? (b ? i2 : i1) : (b ? i1 : i2);
      EXPECT_EQ(&got, &pop[want]) << "rate " << rate << " seed " << seed;
      r.expectInStep();
    }
}

TYPED_TEST(Tournaments, StochasticRateOneAlwaysReturnsTheBetterDraw)
{
  // Fitnesses 1 and 2: which one is better depends on the fitness order.
  vyPop<TypeParam> pop = makePop<TypeParam>({1, 2});
  const TypeParam& better = pop[0] < pop[1] ? pop[1] : pop[0];
  vyStochTournamentSelect<TypeParam> select(1.0);
  for (uint32_t seed = 1; seed <= 50; ++seed)
  {
    Replay r(seed);
    unsigned i1 = r.ref.random(2), i2 = r.ref.random(2);
    const TypeParam& got = select(pop);
    // Rate 1 only guarantees the better of the two draws: if both hit the worse individual, that
    // one is returned.
    if (i1 == i2)
      EXPECT_EQ(&got, &pop[i1]);
    else
      EXPECT_EQ(&got, &better);
  }
}

TEST(Tournaments, EqualFitnessesStochasticReturnsFirstDrawOnSuccessfulFlip)
{
  // With all fitnesses equal, only the flip decides between the two draws.
  vyPop<MaxIndi> pop = makePop<MaxIndi>({2, 2, 2, 2});
  int firsts = 0, seconds = 0;
  for (uint32_t seed = 1; seed <= 60; ++seed)
  {
    Replay r(seed);
    unsigned i1 = r.ref.random(4), i2 = r.ref.random(4);
    bool b = r.ref.flip(0.7);
    const MaxIndi& got = stochastic_tournament(pop, 0.7, vy::rng);
    EXPECT_EQ(&got, &pop[b ? i1 : i2]);
    (b ? firsts : seconds)++;
  }
  // Both outcomes must turn up among the 60 seeds, otherwise one branch of the expectation above
  // would have gone unchecked.
  EXPECT_GT(firsts, 0);
  EXPECT_GT(seconds, 0);
}

TEST(Tournaments, SizeTwoOverTwoReturnsBetterUnlessBothDrawsHitTheWorse)
{
  vyPop<MaxIndi> pop = makePop<MaxIndi>({1, 2});
  vyDetTournamentSelect<MaxIndi> select(2);
  for (uint32_t seed = 1; seed <= 50; ++seed)
  {
    Replay r(seed);
    // The && skips the second reference draw when the first is not 0. The reference generator may
    // then lag behind the selector's, so this test makes no in-step check.
    bool bothWorse = r.ref.random(2) == 0 && r.ref.random(2) == 0;
    EXPECT_EQ(select(pop)[0], bothWorse ? 0 : 1);
  }
}

TEST(TournamentConstructors, DeterministicSizeBelowTwoWarnsOnStdout)
{
  for (unsigned size : {0u, 1u})
  {
    // The warning is printed by the constructor, so both captures must start before the selector
    // is built.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    vyDetTournamentSelect<MaxIndi> select(size);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Warning, Tournament size should be >= 2\nAdjusted to 2\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(select.size(), 2u);
    // And it picks as a tournament of two: the better of exactly two draws.
    vyPop<MaxIndi> pop = makePop<MaxIndi>(kFits);
    Replay r(7 + size);
    const MaxIndi& got = select(pop);
    unsigned a = r.ref.random(8), b = r.ref.random(8);
    EXPECT_EQ(&got, &pop[pop[a] < pop[b] ? b : a]);
    r.expectInStep();
  }
  testing::internal::CaptureStdout();
  // Size 2 is the smallest accepted value and must pass silently.
  vyDetTournamentSelect<MaxIndi> kept(2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(TournamentConstructors, StochasticRateIsCorrectedWithWarningOnStderr)
{
  const std::string low = "Warning, Tournament rate should be > 0.5\nAdjusted to 0.55\n";
  const std::string high = "Warning, Tournament rate should be < 1\nAdjusted to 1\n";
  // Each case pairs the rate given with the rate kept and the exact warning. NaN belongs with the
  // low cases although every ordered comparison with it is false, so a plain "rate < 0.5" test
  // would let it through. The bounds 0.5 and 1.0 are kept without a message.
  struct Case
  {
    double given, used;
    std::string message;
  } cases[] = {
      {0.3, 0.55, low},
      {-1.0, 0.55, low},
      {std::numeric_limits<double>::quiet_NaN(), 0.55, low},
      {1.5, 1.0, high},
      {std::numeric_limits<double>::infinity(), 1.0, high},
      {0.5, 0.5, ""},
      {1.0, 1.0, ""},
      {0.8, 0.8, ""},
  };
  for (const Case& c : cases)
  {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    vyStochTournamentSelect<MaxIndi> select(c.given);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.given;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(select.rate(), c.used) << c.given;
  }
}

TEST(Proportional, PicksFirstCumulativeSumAboveTheFortune)
{
  // Sums 1, 1, 4: the individual of fitness 0 is never picked.
  vyPop<MaxIndi> pop = makePop<MaxIndi>({1, 0, 3});
  vyProportionalSelect<MaxIndi> select;
  select.setup(pop);
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 60; ++seed)
  {
    Replay r(seed);
    double fortune = r.ref.uniform(1.0) * 4.0;
    // The sum must be strictly above the fortune. A fortune of exactly 1.0 passes index 0 and also
    // index 1, whose sum is 1 too, and lands on index 2.
    int want = fortune < 1.0 ? 0 : 2;
    int got = select(pop)[0];
    EXPECT_EQ(got, want);
    seen.insert(got);
    r.expectInStep();
  }
  EXPECT_EQ(seen, (std::set<int>{0, 2}));
}

TEST(Proportional, FirstPickWithoutSetupComputesTheSums)
{
  // The sums are 0, 0, 5, so every fortune from 0 up to but excluding 5 leads to index 2 and no
  // seed is needed.
  vyPop<MaxIndi> pop = makePop<MaxIndi>({0, 0, 5});
  vyProportionalSelect<MaxIndi> select;
  EXPECT_EQ(select(pop)[0], 2);
}

TEST(Proportional, RefusesMinimisedFitnessAtConstruction)
{
  try
  {
    vyProportionalSelect<MinIndi> select;
    FAIL() << "no exception";
  }
  catch (const std::logic_error& e)
  {
    EXPECT_STREQ(e.what(), "vyProportionalSelect: minimizing fitness");
  }
}

TEST(Proportional, ZeroSumIsAnErrorNotAnOutOfRangePick)
{
  vyPop<MaxIndi> pop = makePop<MaxIndi>({0, 0, 0});
  vyProportionalSelect<MaxIndi> select;
  // setup() has to accept the zero total; the error is expected at the pick, where no sum lies
  // above a fortune of 0.
  select.setup(pop);
  EXPECT_THROW(select(pop), std::runtime_error);
}

TEST(RandomSelect, UniformIndexOneDraw)
{
  vyPop<MaxIndi> pop = makePop<MaxIndi>(kFits);
  vyRandomSelect<MaxIndi> select;
  for (uint32_t seed = 1; seed <= 20; ++seed)
  {
    Replay r(seed);
    EXPECT_EQ(select(pop)[0], static_cast<int>(r.ref.random(pop.size())));
    r.expectInStep();
  }
}

TYPED_TEST(Tournaments, OrderedSequentialHandsOutBestFirstThenStartsAgain)
{
  vyPop<TypeParam> pop = makePop<TypeParam>({2, 5, 1});
  vySequentialSelect<TypeParam> select(true);
  std::vector<int> got;
  for (int i = 0; i < 4; ++i)
    got.push_back(select(pop)[0]);
  // Fitness 2 against 5 reveals the direction: the comparison holds only when maximising. The
  // fourth pick repeats the first because a round has three individuals.
  if (pop[0] < pop[1])  // maximised
    EXPECT_EQ(got, (std::vector<int>{1, 0, 2, 1}));
  else
    EXPECT_EQ(got, (std::vector<int>{2, 0, 1, 2}));
}

TEST(Sequential, UnorderedShufflesEachRoundWithOneDrawPerPosition)
{
  vyPop<MaxIndi> pop = makePop<MaxIndi>({1, 2, 3, 4, 5});
  vySequentialSelect<MaxIndi> select(false);
  // One replay spans all three rounds, so their draws must follow each other in a single stream.
  Replay r(11);
  for (int round = 0; round < 3; ++round)
  {
    // Each round shuffles afresh from index order, not from the previous round's result.
    std::vector<int> want = {0, 1, 2, 3, 4};
    // Position 0 needs no draw, so five individuals cost four draws per round: random(2),
    // random(3), random(4) and random(5).
    for (uint32_t k = 1; k < want.size(); ++k)
      std::swap(want[k], want[r.ref.random(k + 1)]);
    std::vector<int> got;
    for (int i = 0; i < 5; ++i)
      got.push_back(select(pop)[0]);
    EXPECT_EQ(got, want) << "round " << round;
  }
  r.expectInStep();
}

TEST(Sequential, SetupRestartsTheRound)
{
  vyPop<MaxIndi> pop = makePop<MaxIndi>({2, 5, 1});
  vySequentialSelect<MaxIndi> select(true);
  select(pop);
  select(pop);
  // Without the restart the third pick would be index 2, the last of the order 1, 0, 2.
  select.setup(pop);
  EXPECT_EQ(select(pop)[0], 1);
}

TEST(EmptyPopulation, EverySelectorRefusesInsteadOfReadingOutOfRange)
{
  vyPop<MaxIndi> empty;
  vyDetTournamentSelect<MaxIndi> det(2);
  vyStochTournamentSelect<MaxIndi> stoch(0.8);
  vyProportionalSelect<MaxIndi> prop;
  vyRandomSelect<MaxIndi> rnd;
  vySequentialSelect<MaxIndi> seqOrdered(true), seqShuffled(false);
  vySelectOne<MaxIndi>* all[] = {&det, &stoch, &prop, &rnd, &seqOrdered, &seqShuffled};
  for (vySelectOne<MaxIndi>* s : all)
  {
    // This call stands outside EXPECT_THROW, so setup() must tolerate an empty population and
    // leave the refusal to the pick.
    s->setup(empty);
    EXPECT_THROW((*s)(empty), std::logic_error);
  }
}

TEST(InvalidFitness, ComparingSelectorsThrow)
{
  vyPop<MaxIndi> pop = makePop<MaxIndi>({1, 2, 3});
  pop[1].invalidate();
  pop[0].invalidate();
  // With two of three fitnesses invalid, comparing any two different individuals meets an invalid
  // one. Size 8 makes that nearly certain without a seed: all eight draws would have to hit index
  // 2, one chance in 6561.
  vyDetTournamentSelect<MaxIndi> det(8);
  vySequentialSelect<MaxIndi> seq(true);
  vyProportionalSelect<MaxIndi> prop;
  try
  {
    det(pop);
    FAIL();
  }
  catch (const std::runtime_error& e)
  {
    EXPECT_STREQ(e.what(), "invalid fitness");
  }
  EXPECT_THROW(seq(pop), std::runtime_error);
  // The proportional selector reads the fitnesses while summing, so it already fails in setup().
  EXPECT_THROW(prop.setup(pop), std::runtime_error);
}

// Counts setup() calls and hands out the individuals in turn.
class CountingSelect : public vySelectOne<MaxIndi>
{
public:
  void setup(const vyPop<MaxIndi>&) override { ++setups; }
  // The position carries over between calls and setup() does not reset it. The population must not
  // be empty, since the modulo would divide by zero.
  const MaxIndi& operator()(const vyPop<MaxIndi>& pop) override { return pop[picks++ % pop.size()]; }
  int setups = 0;
  unsigned picks = 0;
};

TEST(SelectNumber, FillsTheNumberWithRepeatsAndCallsSetupOnce)
{
  vyPop<MaxIndi> source = makePop<MaxIndi>({1, 2, 3});
  // The destination starts longer than the five picks and with other fitnesses, which shows that
  // old contents are replaced rather than kept or appended to.
  vyPop<MaxIndi> dest = makePop<MaxIndi>({7, 7, 7, 7, 7, 7, 7});
  CountingSelect counting;
  vySelectNumber<MaxIndi> select(counting, 5);
  select(source, dest);
  EXPECT_EQ(ids(dest), (std::vector<int>{0, 1, 2, 0, 1}));
  EXPECT_EQ(fits(dest), (std::vector<double>{1, 2, 3, 1, 2}));
  EXPECT_EQ(counting.setups, 1);

  vySelectNumber<MaxIndi> none(counting, 0);
  none(source, dest);
  EXPECT_TRUE(dest.empty());
  // The counter is shared with the first selector, so 2 means that setup() ran once more even
  // though nothing was picked.
  EXPECT_EQ(counting.setups, 2);
}

TEST(SelectMany, NumberFollowsTheCountOrRate)
{
  vyPop<MaxIndi> source = makePop<MaxIndi>({1, 2, 3, 4, 5, 6, 7});
  struct Case
  {
    double value;
    bool asRate;
    // From seven individuals, rate 0.5 gives 3.5, cut to 3. A negative count is taken off the
    // source size, so -2 gives 5, and a count may exceed the source, as 12 does.
    std::size_t want;
  } cases[] = {{0.5, true, 3}, {1.0, true, 7}, {2.0, true, 14}, {-2, false, 5}, {4, false, 4}, {12, false, 12}};
  for (const Case& c : cases)
  {
    CountingSelect counting;
    vySelectMany<MaxIndi> select(counting, c.value, c.asRate);
    vyPop<MaxIndi> dest;
    select(source, dest);
    EXPECT_EQ(dest.size(), c.want) << c.value;
    EXPECT_EQ(counting.setups, 1);
  }
  CountingSelect counting;
  // Here 7 - 8 is -1, which must be reported and not turned into a huge unsigned size.
  vySelectMany<MaxIndi> tooMany(counting, -8, false);
  vyPop<MaxIndi> dest;
  try
  {
    tooMany(source, dest);
    FAIL();
  }
  catch (const std::runtime_error& e)
  {
    EXPECT_STREQ(e.what(), "Negative result in vyHowMany");
  }
}

TEST(SelectMany, PicksGoThroughTheSelectorInOrder)
{
  vyPop<MaxIndi> source = makePop<MaxIndi>(kFits);
  vyDetTournamentSelect<MaxIndi> det(3);
  vySelectMany<MaxIndi> select(det, 0.5, true);
  Replay r(5);
  vyPop<MaxIndi> dest;
  select(source, dest);
  // The assertion stops the test before dest[k] could be read past its end; 0.5 of eight is 4.
  ASSERT_EQ(dest.size(), 4u);
  for (int k = 0; k < 4; ++k)
  {
    unsigned best = r.ref.random(8);
    for (int t = 1; t < 3; ++t)
    {
      unsigned c = r.ref.random(8);
      if (source[best] < source[c])
        best = c;
    }
    EXPECT_EQ(dest[k][0], static_cast<int>(best));
  }
  // Four picks of three draws make twelve in all, so neither setup() nor the size calculation may
  // use the generator.
  r.expectInStep();
}

}  // namespace
