// The algorithm builder: selection and replacement texts, and the built
// algorithm against the same components assembled by hand.
#include <cmath>
#include <functional>
#include <typeindex>

#include "builders_util.h"
#include "do_make_algo_scalar.h"
#include "onemax_hand.h"

namespace
{
typedef vyOneMaxMax Indi;
typedef std::vector<vyFunctorBase*> Stored;

// Hamming distance, for Sharing.
class BitDistance : public vyDistance<Indi>
{
public:
  // The loop runs over the length of a, so b must be at least as long. Each differing position
  // adds 1: 1010 against 1001 gives 2.
  double operator()(const Indi& a, const Indi& b) override
  {
    double d = 0;
    for (std::size_t i = 0; i < a.bits.size(); ++i)
      d += a.bits[i] != b.bits[i];
    return d;
  }
};

// Ten individuals of fitness 0 .. 9 in index order.
vyPop<Indi> ladder()
{
  OneMaxInit<Indi> init(4);
  vyPop<Indi> pop(10, init);
  // The fitness is set by hand after the initializer, which invalidates it. It has nothing to do
  // with the bits, as 4 bits could not count up to 9.
  for (std::size_t i = 0; i < pop.size(); ++i)
    pop[i].fitness(double(i));
  return pop;
}

// Gives null when the object is not a T, which the checks below turn into a test failure.
template <class T>
T* as(vyFunctorBase* f)
{
  return dynamic_cast<T*>(f);
}

// The algorithm builder alone, over a criterion and operator of its own.
struct AlgoRig
{
  // The criterion of one generation only has to exist as a part: the rig builds algorithms and
  // never runs them.
  explicit AlgoRig(const std::vector<std::string>& words) : parser(parserOf(words)), criterion(1) {}
  void build(bool withDistance)
  {
    // Only the first call hands over a distance. Sharing is refused without one, so both ways of
    // building have to be reachable.
    if (withDistance)
      do_make_algo_scalar(*parser, state, eval, criterion, op, &distance);
    else
      make_algo_scalar(*parser, state, eval, criterion, op);
  }

  std::unique_ptr<vyParser> parser;
  PeekState state;
  OneMaxEval<Indi> eval;
  vyGenContinue<Indi> criterion;
  OneMaxCrossFlip<Indi> op;
  BitDistance distance;
};

// One row of the table. The rows are filled by position, so the order of the fields matters, and
// withDistance comes last so that most rows can leave it out.
struct Case
{
  const char* what;
  std::vector<std::string> words;
  std::string selection;   // the parameter's text afterwards
  std::string replacement; // idem
  std::string out;         // standard output while building
  std::string err;         // standard error while building
  // Looks at the stored components: selection objects first, then the
  // replacement (and its wrapper), the breeder and the algorithm.
  std::function<void(const Stored&)> check;
  bool withDistance = false;
};

// Checks the size the component ended up with, which may differ from the text: DetTour(1) expects
// 2 here. A failed ASSERT leaves only the lambda, not the calling test.
std::function<void(const Stored&)> detTour(unsigned size)
{
  return [=](const Stored& s) {
    auto* t = as<vyDetTournamentSelect<Indi> >(s.front());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->size(), size);
  };
}

// The rates are compared exactly, after any adjustment: a request for 0.3 expects 0.55.
std::function<void(const Stored&)> stochTour(double rate)
{
  return [=](const Stored& s) {
    auto* t = as<vyStochTournamentSelect<Indi> >(s.front());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->rate(), rate);
  };
}

// Ranking then a roulette over it, with the worths of vyRanking(p, e).
std::function<void(const Stored&)> ranking(double p, double e)
{
  return [=](const Stored& s) {
    // Ranking needs two stored objects in this order: the ranking that computes the worths, then
    // the roulette that selects by them.
    auto* r = as<vyRanking<Indi> >(s[0]);
    ASSERT_TRUE(r);
    EXPECT_TRUE(as<vyRouletteWorthSelect<Indi> >(s[1]));
    EXPECT_EQ(r->longName(), "Worths");
    vyPop<Indi> pop = ladder();
    // The worths are compared with those of a ranking built directly from p and e on the same
    // population, so the parameters are tested through their effect.
    vyRanking<Indi> expected(p, e);
    (*r)(pop);
    expected(pop);
    EXPECT_EQ(r->value(), expected.value());
  };
}

// The picks of a full round: ordered hands the population out best first.
std::function<void(const Stored&)> sequential(bool ordered)
{
  return [=](const Stored& s) {
    auto* q = as<vySequentialSelect<Indi> >(s.front());
    ASSERT_TRUE(q);
    vyPop<Indi> pop = ladder();
    // The fixed seed makes the unordered case repeatable. Otherwise a shuffle could, very rarely,
    // come out sorted and fail the test.
    vy::rng.reseed(3);
    // setup prepares the round for this population and has to come before the first pick.
    q->setup(pop);
    std::vector<double> picks;
    for (int i = 0; i < 10; ++i)
      picks.push_back((*q)(pop).fitness());
    // Best first means descending, which is ascending when read from the back: picks of 9, 8, .. 0
    // are sorted in reverse and give true.
    EXPECT_EQ(std::is_sorted(picks.rbegin(), picks.rend()), ordered);
  };
}

// Checks only the type of the first stored object. On failure the message names the type that was
// really there.
template <class T>
std::function<void(const Stored&)> selector()
{
  return [](const Stored& s) { EXPECT_TRUE(as<T>(s.front())) << typeid(*s.front()).name(); };
}

// The replacement (counted from the end: algorithm, breeder, then it).
template <class T>
std::function<void(const Stored&)> replacement(bool weak = false)
{
  // Counting from the end makes the check independent of how many objects the selection stored.
  // With four objects the algorithm is s[3], the breeder s[2] and the replacement s[1]. With weak
  // elitism the wrapper takes the third place from the end and the wrapped replacement moves to
  // the fourth.
  return [=](const Stored& s) {
    // Four objects are the least that keep every index below in range, including the fourth from
    // the end used with weak.
    ASSERT_GE(s.size(), 4u);
    EXPECT_TRUE(as<vyEasyEA<Indi> >(s[s.size() - 1]));
    EXPECT_TRUE(as<vyGeneralBreeder<Indi> >(s[s.size() - 2]));
    if (weak)
    {
      EXPECT_TRUE(as<vyWeakElitistReplacement<Indi> >(s[s.size() - 3]));
    }
    EXPECT_TRUE(as<T>(s[s.size() - (weak ? 4 : 3)])) << typeid(*s[s.size() - 3]).name();
  };
}

std::function<void(const Stored&)> both(std::function<void(const Stored&)> a,
                                        std::function<void(const Stored&)> b)
{
  // The lambda holds copies of both checks, so they outlive the temporaries they were made from.
  // If an ASSERT ends the first, the second still runs.
  return [=](const Stored& s) {
    a(s);
    b(s);
  };
}
} // namespace

TEST(AlgoBuilder, SelectionAndReplacementTexts)
{
  const std::string noArg = "WARNING, no parameter passed to ";
  // The expected parameter text shows who corrected a value. A missing argument is filled in, so
  // DetTour becomes DetTour(2), and an unusable Ranking argument is replaced, so Ranking(3,1)
  // becomes Ranking(2,1). A value adjusted by the tournament itself keeps the user's text:
  // DetTour(1) stays as written although the size used is 2.
  const std::vector<Case> cases = {
    {"defaults", {}, "DetTour(2)", "Comma", "", "",
     both(detTour(2), replacement<vyCommaReplacement<Indi> >())},
    {"DetTour without argument", {"--selection=DetTour"}, "DetTour(2)", "Comma", "",
     noArg + "DetTour, using 2\n", detTour(2)},
    {"DetTour(1)", {"-S=DetTour(1)"}, "DetTour(1)", "Comma",
     "Warning, Tournament size should be >= 2\nAdjusted to 2\n", "", detTour(2)},
    // No leading digit reads 0, never a wrapped-round huge size.
    {"DetTour(-1)", {"--selection=DetTour(-1)"}, "DetTour(-1)", "Comma",
     "Warning, Tournament size should be >= 2\nAdjusted to 2\n", "", detTour(2)},
    {"DetTour(7x)", {"--selection=DetTour(7x)"}, "DetTour(7x)", "Comma", "", "", detTour(7)},
    {"StochTour(0.5) kept", {"--selection=StochTour(0.5)"}, "StochTour(0.5)", "Comma", "", "",
     stochTour(0.5)},
    {"StochTour without argument", {"--selection=StochTour"}, "StochTour(1)", "Comma", "",
     noArg + "StochTour, using 1\n", stochTour(1)},
    {"StochTour(0.3)", {"--selection=StochTour(0.3)"}, "StochTour(0.3)", "Comma", "",
     "Warning, Tournament rate should be > 0.5\nAdjusted to 0.55\n", stochTour(0.55)},
    {"StochTour(2)", {"--selection=StochTour(2)"}, "StochTour(2)", "Comma", "",
     "Warning, Tournament rate should be < 1\nAdjusted to 1\n", stochTour(1)},
    {"Ranking(1.5)", {"--selection=Ranking(1.5)"}, "Ranking(1.5,1)", "Comma", "",
     "WARNING, no exponent to Ranking, using 1\n", ranking(1.5, 1)},
    {"Ranking(3,1)", {"--selection=Ranking(3,1)"}, "Ranking(2,1)", "Comma", "",
     "WARNING, selective pressure must be in (1,2] in Ranking, using 2\n", ranking(2, 1)},
    {"Ranking(1,1)", {"--selection=Ranking(1,1)"}, "Ranking(2,1)", "Comma", "",
     "WARNING, selective pressure must be in (1,2] in Ranking, using 2\n", ranking(2, 1)},
    {"Ranking(1.5,0)", {"--selection=Ranking(1.5,0)"}, "Ranking(1.5,1)", "Comma", "",
     "WARNING, exponent must be positive in Ranking, using 1\n", ranking(1.5, 1)},
    {"Ranking(1.2,3)", {"--selection=Ranking(1.2,3)"}, "Ranking(1.2,3)", "Comma", "", "",
     ranking(1.2, 3)},
    {"Ranking(1,2,3)", {"--selection=Ranking(1,2,3)"}, "Ranking(2,1)", "Comma", "",
     "WARNING, no parameter to Ranking, using (2,1)\n", ranking(2, 1)},
    {"Ranking", {"--selection=Ranking"}, "Ranking(2,1)", "Comma", "",
     "WARNING, no parameter to Ranking, using (2,1)\n", ranking(2, 1)},
    // NaN is out of range for both.
    {"Ranking(nan,nan)", {"--selection=Ranking(nan,nan)"}, "Ranking(2,1)", "Comma", "",
     "WARNING, selective pressure must be in (1,2] in Ranking, using 2\n"
     "WARNING, exponent must be positive in Ranking, using 1\n",
     ranking(2, 1)},
    {"Sequential", {"--selection=Sequential"}, "Sequential(ordered)", "Comma", "", "", sequential(true)},
    {"Sequential(unordered)", {"--selection=Sequential(unordered)"}, "Sequential(unordered)", "Comma",
     "", "", sequential(false)},
    {"Sequential(random)", {"--selection=Sequential(random)"}, "Sequential(random)", "Comma", "", "",
     sequential(true)},
    {"Roulette", {"--selection=Roulette"}, "Roulette", "Comma", "", "",
     selector<vyProportionalSelect<Indi> >()},
    {"Random", {"--selection=Random"}, "Random", "Comma", "", "", selector<vyRandomSelect<Indi> >()},
    {"Sharing", {"--selection=Sharing"}, "Sharing(0.5)", "Comma", "", noArg + "Sharing, using 0.5\n",
     selector<vySharingSelect<Indi> >(), true},
    // A value without a name is not taken: the default stays.
    {"no name", {"--selection=(3)"}, "DetTour(2)", "Comma", "", "", detTour(2)},
    {"Plus", {"--replacement=Plus"}, "DetTour(2)", "Plus", "", "", replacement<vyPlusReplacement<Indi> >()},
    {"EPTour(4)", {"--replacement=EPTour(4)"}, "DetTour(2)", "EPTour(4)", "", "",
     replacement<vyEPReplacement<Indi> >()},
    {"EPTour", {"-R=EPTour"}, "DetTour(2)", "EPTour(6)", "", noArg + "EPTour, using 6\n",
     replacement<vyEPReplacement<Indi> >()},
    {"EPTour(1)", {"--replacement=EPTour(1)"}, "DetTour(2)", "EPTour(1)",
     "Warning: EP tournament size should be >= 2. Adjusted\n", "", replacement<vyEPReplacement<Indi> >()},
    {"SSGAWorst", {"--replacement=SSGAWorst"}, "DetTour(2)", "SSGAWorst", "", "",
     replacement<vySSGAWorseReplacement<Indi> >()},
    {"SSGADet", {"--replacement=SSGADet"}, "DetTour(2)", "SSGADet(2)", "", noArg + "SSGADet, using 2\n",
     replacement<vySSGADetTournamentReplacement<Indi> >()},
    {"SSGADet(1)", {"--replacement=SSGADet(1)"}, "DetTour(2)", "SSGADet(1)",
     "Warning, Size for vyDetTournamentTruncate adjusted to 2\n", "",
     replacement<vySSGADetTournamentReplacement<Indi> >()},
    {"SSGAStoch(0.5)", {"--replacement=SSGAStoch(0.5)"}, "DetTour(2)", "SSGAStoch(0.5)",
     "Warning, Rate for vyStochTournamentTruncate adjusted to 0.51\n", "",
     replacement<vySSGAStochTournamentReplacement<Indi> >()},
    {"SSGAStoch", {"--replacement=SSGAStoch"}, "DetTour(2)", "SSGAStoch(1)", "",
     noArg + "SSGAStoch, using 1\n", replacement<vySSGAStochTournamentReplacement<Indi> >()},
    {"weakElitism", {"-w", "--replacement=Plus"}, "DetTour(2)", "Plus", "", "",
     replacement<vyPlusReplacement<Indi> >(true)},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    AlgoRig rig(c.words);
    // Both streams are captured separately because the messages are split between them: the
    // adjustment of DetTour(1) goes to standard output, that of StochTour(0.3) to standard error.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    rig.build(c.withDistance);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
    EXPECT_EQ(rig.parser->getParamWithLongName("selection")->getValue(), c.selection);
    EXPECT_EQ(rig.parser->getParamWithLongName("replacement")->getValue(), c.replacement);
    // The check runs while the rig is alive, since the stored objects refer to its members.
    c.check(rig.state.stored());
  }
}

TEST(AlgoBuilder, RefusedValues)
{
  struct Refusal
  {
    const char* what;
    std::vector<std::string> words;
    std::string error;
    bool withDistance = false;
  };
  // 4294967296 is 2 to the power 32, the first value too large for 32 bits. The rows for
  // Sharing(0) and Sharing(nan) pass a distance, so that the niche size is what gets refused and
  // not the missing distance.
  const std::vector<Refusal> cases = {
    {"wrong case", {"--selection=detTour"}, "Invalid selection: detTour"},
    // S is also the seed's short name.
    {"short name S", {"-S5"}, "Invalid selection: 5"},
    {"replacement", {"--replacement=Foo(1)"}, "Invalid replacement: Foo"},
    {"size beyond 32 bits", {"--selection=DetTour(4294967296)"},
     "selection: the argument 4294967296 of DetTour does not fit an unsigned 32-bit integer"},
    {"EP size beyond 32 bits", {"--replacement=EPTour(99999999999)"},
     "replacement: the argument 99999999999 of EPTour does not fit an unsigned 32-bit integer"},
    {"Sharing without distance", {"--selection=Sharing(0.1)"},
     "You didn't specify a distance when calling make_algo_scalar and using sharing"},
    {"Sharing(0)", {"--selection=Sharing(0)"}, "selection: the niche size of Sharing must be above 0, not 0",
     true},
    {"Sharing(nan)", {"--selection=Sharing(nan)"},
     "selection: the niche size of Sharing must be above 0, not nan", true},
    {"nbOffspring", {"--nbOffspring=abc"},
     "nbOffspring: Bad number read in vyHowMany::readFrom: \"abc\""},
  };
  for (const Refusal& c : cases)
  {
    SCOPED_TRACE(c.what);
    AlgoRig rig(c.words);
    expectThrowText<std::runtime_error>([&] { rig.build(c.withDistance); }, c.error);
  }

  // Roulette needs a maximised fitness.
  auto parser = parserOf({"--selection=Roulette"});
  // The parts are made by hand because AlgoRig is fixed to the maximizing type. The expected
  // exception is a logic_error here, unlike the runtime_error of the table.
  PeekState state;
  OneMaxEval<vyOneMaxMin> eval;
  vyGenContinue<vyOneMaxMin> criterion(1);
  OneMaxCrossFlip<vyOneMaxMin> op;
  expectThrowText<std::logic_error>([&] { make_algo_scalar(*parser, state, eval, criterion, op); },
                                    "vyProportionalSelect: minimizing fitness");
}

// The four builders with their defaults end where the same components
// assembled by hand end, for both fitness types.
template <class I>
void expectBuiltEqualsHand()
{
  // These values must agree with the handRun call below: seed 7, 10 generations, 100 bits and the
  // default population of 20. The best statistic is switched off because handRun has none.
  Rig<I> rig({"--seed=7", "--maxGen=10", "--printBestStat=0"}, 100);
  testing::internal::CaptureStdout();
  rig.build();
  // Both runs draw from the shared vy::rng, so this one has to finish before handRun reseeds it.
  // Interleaving them would change the numbers each one sees.
  run_ea(*rig.algo, *rig.pop);
  vyPop<I> hand;
  handRun(7, 20, 10, 100, hand);
  testing::internal::GetCapturedStdout();
  // The sizes must agree before the loop indexes both populations with the same i.
  ASSERT_EQ(rig.pop->size(), hand.size());
  for (std::size_t i = 0; i < hand.size(); ++i)
  {
    EXPECT_EQ((*rig.pop)[i].bits, hand[i].bits) << i;
    EXPECT_EQ(double((*rig.pop)[i].fitness()), double(hand[i].fitness())) << i;
  }
  // 20 evaluations for the initial population plus 20 offspring in each of 10 generations make
  // 220, which is 20 * 11.
  EXPECT_EQ(rig.counter.value(), 20u * 11);
}

TEST(AlgoBuilder, BuiltEqualsHandAssembled)
{
  expectBuiltEqualsHand<vyOneMaxMax>();
  expectBuiltEqualsHand<vyOneMaxMin>();
}
