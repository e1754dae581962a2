// Merges, reductions and the replacements built from them: who survives, in
// which order, and which draws the randomised ones take.
#include <algorithm>
#include <limits>
#include <map>
#include <string>

#include "fixture.h"
#include "vyCommaReplacement.h"
#include "vyDetTournamentSelect.h"
#include "vyDetTournamentTruncate.h"
#include "vyEasyEA.h"
#include "vyEPReduce.h"
#include "vyEPReplacement.h"
#include "vyElitism.h"
#include "vyLinearTruncate.h"
#include "vyMergeReduce.h"
#include "vyNoElitism.h"
#include "vyPlus.h"
#include "vyPlusReplacement.h"
#include "vyReduceMerge.h"
#include "vySSGADetTournamentReplacement.h"
#include "vySSGAStochTournamentReplacement.h"
#include "vySSGAWorseReplacement.h"
#include "vySelectMany.h"
#include "vySelectors.h"
#include "vyStochTournamentTruncate.h"
#include "vyTruncate.h"
#include "vyWeakElitistReplacement.h"

namespace {

// Each test in this typed suite runs once with larger fitness better and once with smaller better.
// In both types a < b means that a is the worse one, so the replays below use the same comparison
// for either direction; only the expected numbers have to be chosen through maximised().
template <class Indi>
class Replacements : public ::testing::Test
{
protected:
  static bool maximised() { return !minimizing_fitness<Indi>(); }
  // The fixture's values, best first under the type's order.
  static std::vector<double> bestFirst(std::vector<double> v)
  {
    // The sort is on plain doubles, so ascending order is already best first when minimising; only
    // the maximised type needs the reversal. {2, 7, 1, 8, 3} becomes {8, 7, 3, 2, 1} or {1, 2, 3,
    // 7, 8}.
    std::sort(v.begin(), v.end());
    if (maximised())
      std::reverse(v.begin(), v.end());
    return v;
  }
};
// The list needs a name of its own, because the comma between its types would split the macro's
// arguments.
typedef ::testing::Types<MaxIndi, MinIndi> Both;
TYPED_TEST_SUITE(Replacements, Both);

TYPED_TEST(Replacements, PlusKeepsTheBestOfAllSortedAndSwapsTheParentsOut)
{
  // All four individuals compete for two places, so one offspring survives either way: 5 and 4
  // when maximising, 1 and 2 when minimising.
  vyPop<TypeParam> parents = makePop<TypeParam>({5, 1});
  vyPop<TypeParam> offspring = makePop<TypeParam>({4, 2});
  vyPlusReplacement<TypeParam> replace;
  replace(parents, offspring);
  EXPECT_EQ(fits(parents), this->maximised() ? (std::vector<double>{5, 4}) : (std::vector<double>{1, 2}));
  // The merged and reduced population was swapped in; the offspring now
  // hold the previous parents.
  EXPECT_EQ(fits(offspring), (std::vector<double>{5, 1}));

  // With no offspring the merged population already has the target size of 3, so nothing is cut
  // and no sort takes place.
  vyPop<TypeParam> alone = makePop<TypeParam>({1, 3, 2});
  vyPop<TypeParam> none;
  replace(alone, none);
  EXPECT_EQ(fits(alone), (std::vector<double>{1, 3, 2}));  // kept in its order
}

TYPED_TEST(Replacements, CommaKeepsTheBestOffspringOnly)
{
  vyCommaReplacement<TypeParam> replace;
  // One of these parents beats every offspring in each direction, so a parent that wrongly took
  // part in the reduction would show up in the result.
  vyPop<TypeParam> parents = makePop<TypeParam>({100, -100});
  vyPop<TypeParam> offspring = makePop<TypeParam>({3, 9, 6});
  replace(parents, offspring);
  EXPECT_EQ(fits(parents), this->maximised() ? (std::vector<double>{9, 6}) : (std::vector<double>{3, 6}));

  vyPop<TypeParam> same = makePop<TypeParam>({100, -100});
  vyPop<TypeParam> two = makePop<TypeParam>({1, 7});
  replace(same, two);
  EXPECT_EQ(fits(same), (std::vector<double>{1, 7}));  // M = N: kept in their order

  // Two parents but one offspring: the reduction would have to grow the offspring from 1 to 2, and
  // the truncation's own error comes through unchanged.
  vyPop<TypeParam> p = makePop<TypeParam>({1, 2});
  vyPop<TypeParam> one = makePop<TypeParam>({3});
  expectThrowText<std::logic_error>([&] { replace(p, one); }, "vyTruncate: Cannot truncate to a larger size!\n");
}

TYPED_TEST(Replacements, TruncateSortsOnlyWhenItCuts)
{
  vyTruncate<TypeParam> truncate;
  const std::vector<double> v = {2, 7, 1, 8, 3};
  vyPop<TypeParam> pop = makePop<TypeParam>(v);
  truncate(pop, 5);
  EXPECT_EQ(fits(pop), v);
  truncate(pop, 3);
  std::vector<double> best = this->bestFirst(v);
  best.resize(3);
  EXPECT_EQ(fits(pop), best);
  truncate(pop, 0);
  EXPECT_TRUE(pop.empty());
}

TYPED_TEST(Replacements, LinearTruncateDropsFirstWorstAndKeepsOrder)
{
  vyLinearTruncate<TypeParam> truncate;
  // Three individuals go, one at a time. The survivors stay in their original order, so the
  // maximised type ends with 7, 7, 8 and not the best-first 8, 7, 7 that a sorting truncation
  // would leave.
  vyPop<TypeParam> pop = makePop<TypeParam>({2, 7, 1, 7, 1, 8});
  truncate(pop, 3);
  if (this->maximised())
    EXPECT_EQ(ids(pop), (std::vector<int>{1, 3, 5}));  // 1, 1, 2 dropped
  else
    EXPECT_EQ(ids(pop), (std::vector<int>{0, 2, 4}));  // 8, then the first 7, then the second
}

TYPED_TEST(Replacements, SteadyStateWorstReplacesTheWorstParents)
{
  vySSGAWorseReplacement<TypeParam> replace;
  // The one offspring costs the parents their single worst member, 1 or 3, and goes to the end.
  // When minimising, 7 is worse than every parent and still enters: offspring are not compared
  // with the parents they replace.
  vyPop<TypeParam> parents = makePop<TypeParam>({3, 1, 2});
  vyPop<TypeParam> offspring = makePop<TypeParam>({7});
  replace(parents, offspring);
  EXPECT_EQ(fits(parents), this->maximised() ? (std::vector<double>{3, 2, 7}) : (std::vector<double>{1, 2, 7}));
  EXPECT_EQ(fits(offspring), (std::vector<double>{7}));  // left unchanged
}

TEST(Truncations, ToALargerSizeRefusedWithTheirOwnText)
{
  vyTruncate<MaxIndi> truncate;
  vyLinearTruncate<MaxIndi> linear;
  vyDetTournamentTruncate<MaxIndi> det(2);
  vyStochTournamentTruncate<MaxIndi> stoch(0.8);
  vyEPReduce<MaxIndi> ep(3);
  // The table holds base class pointers, so one loop can drive all five reductions. The EP entry
  // expects the text of vyTruncate, not one with its own name.
  struct Case
  {
    vyReduce<MaxIndi>* reduce;
    std::string text;
  } cases[] = {
      {&truncate, "vyTruncate: Cannot truncate to a larger size!\n"},
      {&linear, "vyLinearTruncate: Cannot truncate to a larger size!\n"},
      {&det, "vyDetTournamentTruncate: Cannot truncate to a larger size!\n"},
      {&stoch, "vyStochTournamentTruncate: Cannot truncate to a larger size!\n"},
      {&ep, "vyTruncate: Cannot truncate to a larger size!\n"},
  };
  for (const Case& c : cases)
  {
    vyPop<MaxIndi> pop = makePop<MaxIndi>({1, 2});
    expectThrowText<std::logic_error>([&] { (*c.reduce)(pop, 3); }, c.text);
    // The size check has to come before any sorting or erasing, so that a refused call leaves the
    // population as it was.
    EXPECT_EQ(fits(pop), (std::vector<double>{1, 2}));
  }
}

TEST(Truncations, TournamentTruncationsToZeroOrSameSizeDrawNothing)
{
  vyDetTournamentTruncate<MaxIndi> det(3);
  vyStochTournamentTruncate<MaxIndi> stoch(0.8);
  vyEPReduce<MaxIndi> ep(3);
  vyReduce<MaxIndi>* all[] = {&det, &stoch, &ep};
  for (vyReduce<MaxIndi>* reduce : all)
  {
    // A new Replay for each reduction puts both generators back to the same seed; with no draw
    // made on the reference side, expectInStep passes only if the reduction made none either.
    Replay r(9);
    vyPop<MaxIndi> pop = makePop<MaxIndi>({1, 2, 3});
    (*reduce)(pop, 3);
    EXPECT_EQ(ids(pop), (std::vector<int>{0, 1, 2}));
    r.expectInStep();
  }
  // The casts give the braced list a single element type, which the range loop needs to deduce it.
  for (vyReduce<MaxIndi>* reduce : {static_cast<vyReduce<MaxIndi>*>(&det), static_cast<vyReduce<MaxIndi>*>(&stoch)})
  {
    Replay r(9);
    vyPop<MaxIndi> pop = makePop<MaxIndi>({1, 2, 3});
    // Comparing an invalid fitness throws, so getting through this call shows that emptying the
    // population does no comparison.
    pop[0].invalidate();  // not even compared
    (*reduce)(pop, 0);
    EXPECT_TRUE(pop.empty());
    r.expectInStep();
  }
}

TYPED_TEST(Replacements, InverseDeterministicTournamentRedrawsTheSamePosition)
{
  vyPop<TypeParam> pop = makePop<TypeParam>({3, 1, 4, 1, 5});
  for (unsigned size : {1u, 2u, 4u})
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
      Replay r(seed);
      auto got = inverse_deterministic_tournament(pop.begin(), pop.end(), size, vy::rng);
      unsigned worst = r.ref.random(5);
      // The first draw is already one contestant, hence the count from 1. A draw equal to the
      // current worst is repeated without being counted, but a position beaten earlier may be
      // counted again. Maximising with size 4 and draws 2, 2, 0, 3, 0: the second 2 is skipped, 0
      // (fitness 3) beats 2 (fitness 4) as worst, 3 (fitness 1) takes over, and the last 0
      // completes the count.
      for (unsigned counted = 1; counted < size;)
      {
        unsigned c = r.ref.random(5);
        if (c == worst)
          continue;
        // The comparison is strict, so between the two individuals of fitness 1 the one that
        // became worst first stays.
        if (pop[c] < pop[worst])
          worst = c;
        ++counted;
      }
      EXPECT_EQ(got - pop.begin(), worst) << "size " << size << " seed " << seed;
      r.expectInStep();
    }
}

TEST(InverseTournaments, OneIndividualIsReturnedAfterOneDraw)
{
  // The redraw rule could never find a second position here, so a tournament of 5 has to stop
  // early with a single individual instead of drawing without end.
  vyPop<MaxIndi> pop = makePop<MaxIndi>({4});
  Replay r(3);
  EXPECT_EQ(inverse_deterministic_tournament(pop.begin(), pop.end(), 5, vy::rng), pop.begin());
  // The value can only be 0; the call is there to move the reference generator on by the one draw
  // the tournament makes.
  r.ref.random(1);
  r.expectInStep();
  vyPop<MaxIndi> empty;
  EXPECT_THROW(inverse_deterministic_tournament(empty.begin(), empty.end(), 2, vy::rng), std::logic_error);
  EXPECT_THROW(inverse_stochastic_tournament(empty.begin(), empty.end(), 0.9, vy::rng), std::logic_error);
}

TYPED_TEST(Replacements, InverseStochasticTournamentTakesThreeDraws)
{
  vyPop<TypeParam> pop = makePop<TypeParam>({3, 1, 4, 1, 5});
  for (double rate : {0.51, 0.8, 1.0})
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
      Replay r(seed);
      auto got = inverse_stochastic_tournament(pop.begin(), pop.end(), rate, vy::rng);
      // Declarators in one declaration are evaluated left to right, so i1 is the first draw and i2
      // the second, which the replay depends on.
      unsigned i1 = r.ref.random(5), i2 = r.ref.random(5);
      bool b = r.ref.flip(rate);
      // A true flip picks the worse of the two. Equal fitnesses, or the same position drawn twice,
      // fall into the second branch, where a true flip gives i2. Maximising with i1 = 0 (fitness
      // 3) and i2 = 1 (fitness 1), true gives position 1.
      unsigned want = (pop[i1] < pop[i2]) ? (b ? i1 : i2) : (b ? i2 : i1);
      EXPECT_EQ(got - pop.begin(), want);
      r.expectInStep();
    }
}

TYPED_TEST(Replacements, SteadyStateTournamentsEraseLosersThenAppend)
{
  const std::vector<double> v = {3, 1, 4, 1, 5, 9};
  for (uint32_t seed = 1; seed <= 20; ++seed)
  {
    vyPop<TypeParam> parents = makePop<TypeParam>(v);
    vyPop<TypeParam> offspring = makePop<TypeParam>({20, 21});
    // makePop numbers the offspring 0 and 1, like the first two parents. New genes keep the two
    // groups apart when the result is compared by ids.
    offspring[0][0] = 100;
    offspring[1][0] = 101;
    Replay r(seed);
    vySSGADetTournamentReplacement<TypeParam> replace(3);
    replace(parents, offspring);

    vyPop<TypeParam> model = makePop<TypeParam>(v);
    for (int k = 0; k < 2; ++k)
    {
      // One tournament is held per offspring, on what the previous one left: positions are drawn
      // from 6 and then from 5. Drawing twice from 6 would give other losers.
      unsigned n = model.size();
      unsigned worst = r.ref.random(n);
      for (unsigned counted = 1; counted < 3;)
      {
        unsigned c = r.ref.random(n);
        if (c == worst)
          continue;
        if (model[c] < model[worst])
          worst = c;
        ++counted;
      }
      model.erase(model.begin() + worst);
    }
    std::vector<int> want = ids(model);
    // The offspring are added only after both erasures, so the second tournament cannot remove the
    // first offspring.
    want.push_back(100);
    want.push_back(101);
    EXPECT_EQ(ids(parents), want) << seed;
    r.expectInStep();
  }

  for (uint32_t seed = 1; seed <= 20; ++seed)
  {
    vyPop<TypeParam> parents = makePop<TypeParam>(v);
    vyPop<TypeParam> offspring = makePop<TypeParam>({20});
    offspring[0][0] = 100;
    Replay r(seed);
    vySSGAStochTournamentReplacement<TypeParam> replace(0.9);
    replace(parents, offspring);
    unsigned i1 = r.ref.random(6), i2 = r.ref.random(6);
    bool b = r.ref.flip(0.9);
    vyPop<TypeParam> model = makePop<TypeParam>(v);
    // The same choice as in the inverse stochastic tournament above: a true flip removes the worse
    // of the pair, and ties go to i2.
    unsigned loser = (model[i1] < model[i2]) ? (b ? i1 : i2) : (b ? i2 : i1);
    model.erase(model.begin() + loser);
    std::vector<int> want = ids(model);
    want.push_back(100);
    EXPECT_EQ(ids(parents), want) << seed;
    r.expectInStep();
  }
}

TEST(ReduceMerge, MoreOffspringThanParentsThrowsBeforeTouchingEither)
{
  vySSGAWorseReplacement<MaxIndi> replace;
  vyPop<MaxIndi> parents = makePop<MaxIndi>({1, 2});
  // Three offspring cannot fit into two parents' places. Both populations are checked afterwards,
  // because the refusal has to come before the reduction starts.
  vyPop<MaxIndi> offspring = makePop<MaxIndi>({3, 4, 5});
  expectThrowText<std::logic_error>([&] { replace(parents, offspring); },
                                    "vyReduceMerge: More offspring than parents!\n");
  EXPECT_EQ(fits(parents), (std::vector<double>{1, 2}));
  EXPECT_EQ(fits(offspring), (std::vector<double>{3, 4, 5}));
}

TEST(TournamentTruncateConstructors, CorrectionsAndWarningsOnStdout)
{
  // NaN is listed because it compares false with everything: a plain test for rates of 0.5 or less
  // would let it through, yet it must end at 0.51 like the low rates. The limits 0.51 and 1.0 are
  // themselves accepted without a message.
  struct Case
  {
    double given, used;
    std::string message;
  } cases[] = {
      {0.5, 0.51, "Warning, Rate for vyStochTournamentTruncate adjusted to 0.51\n"},
      {0.2, 0.51, "Warning, Rate for vyStochTournamentTruncate adjusted to 0.51\n"},
      {std::numeric_limits<double>::quiet_NaN(), 0.51, "Warning, Rate for vyStochTournamentTruncate adjusted to 0.51\n"},
      {1.5, 1.0, "Warning, Rate for vyStochTournamentTruncate adjusted to 1\n"},
      {0.51, 0.51, ""},
      {1.0, 1.0, ""},
  };
  for (const Case& c : cases)
  {
    // The messages are printed by the constructors, so the capture must start before the object is
    // made. Capturing stderr as well shows that the warning goes to stdout alone.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    vyStochTournamentTruncate<MaxIndi> t(c.given);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message) << c.given;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(t.rate(), c.used);
  }

  testing::internal::CaptureStdout();
  vyDetTournamentTruncate<MaxIndi> det(1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Warning, Size for vyDetTournamentTruncate adjusted to 2\n");
  EXPECT_EQ(det.size(), 2u);

  testing::internal::CaptureStdout();
  vyEPReduce<MaxIndi> ep(0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Warning: EP tournament size should be >= 2. Adjusted\n");
  EXPECT_EQ(ep.size(), 2u);

  testing::internal::CaptureStdout();
  vyEPReduce<MaxIndi> ep6(6);
  vyDetTournamentTruncate<MaxIndi> det2(2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// Reference EP scoring, in the same draw order.
template <class Indi>
std::vector<int> epSurvivors(const vyPop<Indi>& pop, unsigned n, unsigned t, vyRng& ref)
{
  // Scores are sums of 1 and 0.5, which a float holds exactly at these sizes, so the equality test
  // in the sort below is reliable.
  std::vector<std::pair<float, int> > scored;
  for (unsigned i = 0; i < pop.size(); ++i)
  {
    float score = 0;
    for (unsigned k = 0; k < t; ++k)
    {
      // Each individual in index order draws all its t opponents before the next one starts, and
      // may draw itself. A worse opponent gives 1, an equal one 0.5, a better one nothing: with t
      // = 4, two worse, one equal and one better make 2.5.
      const Indi& c = pop[ref.random(pop.size())];
      if (c < pop[i])
        score += 1;
      else if (!(pop[i] < c))
        score += 0.5f;
    }
    scored.push_back({score, static_cast<int>(i)});
  }
  // Highest score first; equal scores are settled by fitness, the better individual ahead. With
  // distinct fitnesses this leaves no tie open.
  std::sort(scored.begin(), scored.end(), [&](const std::pair<float, int>& a, const std::pair<float, int>& b) {
    if (a.first != b.first)
      return a.first > b.first;
    return pop[b.second] < pop[a.second];
  });
  std::vector<int> out;
  // n must not exceed the population's size, since scored has one entry per individual.
  for (unsigned i = 0; i < n; ++i)
    out.push_back(scored[i].second);
  return out;
}

TYPED_TEST(Replacements, EPReductionKeepsTheHighestScores)
{
  // Distinct fitnesses, so the survivors are fully determined (their order
  // beyond the first n is not).
  const std::vector<double> v = {3, 1, 4, 15, 5, 9, 2, 6, 8, 7};
  for (uint32_t seed = 1; seed <= 30; ++seed)
  {
    vyPop<TypeParam> pop = makePop<TypeParam>(v);
    Replay r(seed);
    vyEPReduce<TypeParam> ep(4);
    ep(pop, 4);
    // The model needs a fresh full population, because pop has already been cut to 4. It makes 10
    // x 4 = 40 draws on the reference generator.
    std::vector<int> want = epSurvivors(makePop<TypeParam>(v), 4, 4, r.ref);
    std::vector<int> got = ids(pop);
    // Only the set of survivors is compared, so both lists are sorted first.
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want) << seed;
    r.expectInStep();  // size x tournamentSize draws
  }
}

TEST(EPReduce, CompetingOnlyWithItselfScoresHalfPerRound)
{
  // Two equal individuals meet each other or themselves: equal scores, and
  // reduction to one keeps one of them; the rest is the draw count.
  vyPop<MaxIndi> pop = makePop<MaxIndi>({2, 2});
  Replay r(1);
  vyEPReduce<MaxIndi> ep(5);
  ep(pop, 1);
  ASSERT_EQ(pop.size(), 1u);
  EXPECT_EQ(pop[0].fitness(), 2);
  // Two individuals with five opponents each make 10 draws, and every meeting is a tie, so both
  // score 2.5.
  for (int i = 0; i < 10; ++i)
    r.ref.random(2);
  r.expectInStep();
}

// A fitness whose order answers "less" to every question, itself included:
// the extreme of an order with cycles. It declares itself not a strict weak
// ordering, as a Pareto order with a tolerance does.
struct Cycling
{
  Cycling(double x = 0) : v(x) {}
  operator double() const { return v; }
  bool operator<(const Cycling&) const { return true; }
  bool operator==(const Cycling& o) const { return v == o.v; }
  double v;
};
std::ostream& operator<<(std::ostream& os, const Cycling& c) { return os << c.v; }
std::istream& operator>>(std::istream& is, Cycling& c) { return is >> c.v; }
}  // namespace

template <>
struct vyStrictWeakFitness<Cycling> : std::false_type
{
};

namespace {
// Every score ties and the tie rule falls back on that order; the reduction
// still keeps distinct members of the population (a partition that trusted
// the order runs past the end of the scores).
TEST(EPReduce, OrderWithCyclesKeepsDistinctMembers)
{
  typedef vyVector<Cycling, int> CyclingIndi;
  std::vector<double> fitnesses;
  for (int i = 0; i < 200; ++i)
    fitnesses.push_back(i);
  vyPop<CyclingIndi> pop = makePop<CyclingIndi>(fitnesses);
  vy::rng.reseed(5);
  vyEPReduce<CyclingIndi> ep(2);
  ep(pop, 50);
  ASSERT_EQ(pop.size(), 50u);
  std::vector<int> got = ids(pop);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(std::unique(got.begin(), got.end()), got.end());
  EXPECT_GE(got.front(), 0);
  EXPECT_LT(got.back(), 200);
}

TEST(EPReplacement, PlusThenEPTournament)
{
  vyPop<MaxIndi> parents = makePop<MaxIndi>({1, 2, 3});
  vyPop<MaxIndi> offspring = makePop<MaxIndi>({10, 20, 30});
  Replay r(17);
  vyEPReplacement<MaxIndi> replace(6);
  replace(parents, offspring);
  // The model sees the merged population: offspring first, parents appended.
  vyPop<MaxIndi> merged = makePop<MaxIndi>({10, 20, 30, 1, 2, 3});
  // Fitnesses are compared here and not ids: the genes restart at 0 in parents and offspring,
  // while the merged model is numbered 0 to 5.
  std::vector<double> want;
  for (int i : epSurvivors(merged, 3, 6, r.ref))
    want.push_back(merged[i].fitness());
  std::vector<double> got = fits(parents);
  std::sort(want.begin(), want.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, want);
  r.expectInStep();
}

// Leaves the fitnesses it was given in the parents.
class FixedReplacement : public vyReplacement<MaxIndi>
{
public:
  explicit FixedReplacement(std::vector<double> f) : result(f) {}
  // The old parents are overwritten here, so an elitist wrapper has to keep a copy of their
  // champion before it calls this.
  void operator()(vyPop<MaxIndi>& parents, vyPop<MaxIndi>&) override { parents = makePop<MaxIndi>(result); }
  std::vector<double> result;
};

// In the first case the champion 9 is better than the new best, 5, so it overwrites the worst, 4,
// and gives {5, 9}. In the second a 9 is already there and nothing changes. The size stays that of
// the inner replacement's result.
TEST(WeakElitism, ChampionOverwritesTheFirstWorstOnlyIfNobodyMatchesIt)
{
  struct Case
  {
    std::vector<double> parents, replaced, want;
  } cases[] = {
      {{9, 1}, {5, 4}, {5, 9}},
      {{9, 1}, {9, 4}, {9, 4}},
      {{9, 1}, {4, 5, 4}, {9, 5, 4}},  // the first of the equal worst
      {{1, 9, 9}, {2, 2}, {9, 2}},
  };
  for (const Case& c : cases)
  {
    FixedReplacement inner(c.replaced);
    vyWeakElitistReplacement<MaxIndi> replace(inner);
    vyPop<MaxIndi> parents = makePop<MaxIndi>(c.parents);
    vyPop<MaxIndi> offspring;
    replace(parents, offspring);
    EXPECT_EQ(fits(parents), c.want);
  }
}

TEST(WeakElitism, MinimisedFitnessKeepsTheSmallest)
{
  vyCommaReplacement<MinIndi> comma;
  vyWeakElitistReplacement<MinIndi> replace(comma);
  vyPop<MinIndi> parents = makePop<MinIndi>({8, 1});
  vyPop<MinIndi> offspring = makePop<MinIndi>({5, 4});
  replace(parents, offspring);
  // Comma keeps 5, 4 as they are (M = N); the old best, 1, takes the place
  // of the worst, 5.
  EXPECT_EQ(fits(parents), (std::vector<double>{1, 4}));
}

TYPED_TEST(Replacements, ElitismAppendsTheBestOfTheSource)
{
  // A rate is taken of the source's size and cut down: 0.5 of 5 is 2.5 and gives 2, 0.1 of 5 gives
  // none. With asRate false the value is the count itself.
  const std::vector<double> src = {3, 8, 1, 9, 5};
  struct Case
  {
    double value;
    bool asRate;
    std::size_t n;
  } cases[] = {{0.5, true, 2}, {0.1, true, 0}, {0.0, true, 0}, {1.0, true, 5}, {2, false, 2}, {5, false, 5}};
  for (const Case& c : cases)
  {
    vyElitism<TypeParam> elitism(c.value, c.asRate);
    vyPop<TypeParam> source = makePop<TypeParam>(src);
    vyPop<TypeParam> dest = makePop<TypeParam>({100});
    elitism(source, dest);
    ASSERT_EQ(dest.size(), 1 + c.n) << c.value;
    EXPECT_EQ(dest[0].fitness(), 100);
    std::vector<double> got = fits(dest);
    // The individual that was there before is taken out, and the rest is sorted, since the order
    // in which the elite is appended is not part of the check.
    got.erase(got.begin());
    std::sort(got.begin(), got.end());
    std::vector<double> want = this->bestFirst(src);
    want.resize(c.n);
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << c.value;
  }
}

TEST(Elitism, ConstructorChecks)
{
  // NaN has to be refused in both modes, although it is neither below 0 nor above 1 in a
  // comparison.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double bad : {1.5, -0.1, nan})
    expectThrowText<std::logic_error>([&] { vyElitism<MaxIndi> e(bad, true); }, "vyElitism: rate shoud be in [0,1]");
  for (double bad : {-1.0, nan})
    expectThrowText<std::logic_error>([&] { vyElitism<MaxIndi> e(bad, false); },
                                      "Negative number of offspring in vyElitism!");

  testing::internal::CaptureStdout();
  // A fractional count is accepted with a warning, which ends without a newline; the run below
  // shows that 2.5 becomes 2.
  vyElitism<MaxIndi> rounded(2.5, false);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Warning: Number of guys to merge in vyElitism was rounded");
  vyPop<MaxIndi> source = makePop<MaxIndi>({1, 2, 3});
  vyPop<MaxIndi> dest;
  rounded(source, dest);
  EXPECT_EQ(dest.size(), 2u);

  testing::internal::CaptureStdout();
  vyElitism<MaxIndi> whole(3, false);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  // The population's size is not known at construction, so a count that is too large is only
  // refused when the elitism is applied: 3 from a population of 2.
  vyElitism<MaxIndi> tooMany(3, false);
  vyPop<MaxIndi> two = makePop<MaxIndi>({1, 2});
  expectThrowText<std::logic_error>([&] { tooMany(two, dest); }, "Elite larger than population");

  // A count beyond any population is kept as such, not wrapped round.
  testing::internal::CaptureStdout();
  vyElitism<MaxIndi> huge(1e30, false);
  // The capture just keeps any warning out of the test's output; its text is not checked.
  testing::internal::GetCapturedStdout();
  expectThrowText<std::logic_error>([&] { huge(two, dest); }, "Elite larger than population");
}

TEST(NoElitism, NeverTouchesTheDestination)
{
  vyNoElitism<MaxIndi> none;
  vyPop<MaxIndi> source = makePop<MaxIndi>({1, 2});
  // An invalid source individual would make any comparison throw, so this also shows that the
  // source is not ranked.
  source[0].invalidate();
  vyPop<MaxIndi> dest = makePop<MaxIndi>({5});
  none(source, dest);
  EXPECT_EQ(fits(dest), (std::vector<double>{5}));
}

TEST(Plus, AppendsCopiesInIndexOrder)
{
  vyPlus<MaxIndi> plus;
  vyPop<MaxIndi> source = makePop<MaxIndi>({1, 2});
  source[1].invalidate();
  vyPop<MaxIndi> dest = makePop<MaxIndi>({5});
  plus(source, dest);
  ASSERT_EQ(dest.size(), 3u);
  // The first 0 is the individual already in dest; 0 and 1 are the copies from the source.
  EXPECT_EQ(ids(dest), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(dest[1].fitness(), 1);
  EXPECT_TRUE(dest[2].invalid());  // whole copies, validity flag included
}

TEST(InvalidFitness, ReductionsThatCompareThrow)
{
  vyTruncate<MaxIndi> truncate;
  vyPop<MaxIndi> pop = makePop<MaxIndi>({1, 2, 3});
  // Cutting 3 to 1 needs a sort, which cannot place the last individual without comparing it.
  pop[2].invalidate();
  expectThrowText<std::runtime_error>([&] { truncate(pop, 1); }, "invalid fitness");
}

// Fitness from the gene, so copies stay evaluated and changes are seen.
class GeneFitness : public vyEvalFunc<MaxIndi>
{
public:
  void operator()(MaxIndi& indi) override { indi.fitness(indi[0]); }
};

class Forever : public vyContinue<MaxIndi>
{
public:
  // True for the first two calls, false from the third on. The count carries over between runs, so
  // it must be reset before the object is used again.
  bool operator()(const vyPop<MaxIndi>&) override { return ++calls < 3; }
  int calls = 0;
};

class NoChange : public vyTransform<MaxIndi>
{
public:
  void operator()(vyPop<MaxIndi>&) override {}
};

TEST(UnderTheLoop, CommaWithTooFewOffspringFailsWithTheLoopsSuffix)
{
  GeneFitness eval;
  Forever cont;
  NoChange transform;
  vyDetTournamentSelect<MaxIndi> det(2);
  // Half of 4 parents gives 2 offspring, too few for the comma replacement to fill 4 places. The
  // truncation's logic_error leaves the loop as a runtime_error with the suffix added.
  vySelectMany<MaxIndi> half(det, 0.5, true);
  vyCommaReplacement<MaxIndi> comma;
  vyEasyEA<MaxIndi> ea(cont, eval, half, transform, comma);
  vyPop<MaxIndi> pop = makePop<MaxIndi>({0, 0, 0, 0});
  // makePop sets fitnesses, which marks the individuals as evaluated; invalidating them makes the
  // loop compute them from the genes.
  for (int i = 0; i < 4; ++i)
    pop[i].invalidate();
  expectThrowText<std::runtime_error>([&] { ea(pop); },
                                      "vyTruncate: Cannot truncate to a larger size!\n in vyEasyEA");

  // With as many offspring as parents the same pieces run to the end.
  vySelectMany<MaxIndi> all(det, 1.0, true);
  vyEPReplacement<MaxIndi> ep(3);
  vyEasyEA<MaxIndi> ok(cont, eval, all, transform, ep);
  // Without the reset the checks counted in the failed run would shorten this one, and the count
  // of 3 below would not hold.
  cont.calls = 0;
  ok(pop);
  EXPECT_EQ(pop.size(), 4u);
  EXPECT_EQ(cont.calls, 3);
}

}  // namespace
