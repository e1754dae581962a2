// The rule-mining operators as the 32-bit program runs them: the draws they
// make (replayed on a second generator seeded alike), what they leave of the
// rule, how often they validate it, and the J-measure on hand-worked values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "convergence.h"
#include "fixture.h"
#include "jmeasure.h"
#include "remove_term_mut.h"
#include "rule.h"
#include "rule_value_mut.h"

namespace
{
static_assert(sizeof(void*) == 4, "these tests are meant to run as a 32-bit program");
// x87 extended precision would give other last digits than the amd64 build.
static_assert(FLT_EVAL_METHOD == 0, "doubles must be computed in SSE registers (-mfpmath=sse)");

// Distinct terms over the stand-in data set's attributes, values in range.
Rule ruleOf(unsigned n)
{
  Rule rule;
  for (unsigned k = 0; k < n; ++k)
  {
    unsigned attribute = k % attributeCount();
    rule.terms.push_back(Term(attribute, k % valueCount(attribute)));
  }
  return rule;
}

// Runs an operator through the engine's interface, as an algorithm would.
bool apply(vyMonOp<Rule>& op, Rule& rule) { return op(rule); }

TEST(RemoveTermMut, FewerThanThreeTermsChangeNothing)
{
  for (unsigned n : {0u, 1u, 2u})
  {
    Replay replay(7);
    Rule rule = ruleOf(n);
    const std::vector<Term> before = rule.terms;
    const unsigned long calls = validateCalls();
    RemoveTermMut op;
    EXPECT_FALSE(apply(op, rule)) << n << " terms";
    EXPECT_EQ(rule.terms, before);
    EXPECT_EQ(validateCalls(), calls) << "validate called on an unchanged rule";
    replay.expectInStep();
  }
}

TEST(RemoveTermMut, ThreeTermsLoseThePredictedOne)
{
  const Rule start = ruleOf(3);
  const Term t0 = start.terms[0], t1 = start.terms[1], t2 = start.terms[2];
  // What position 1 and position 2 leave: the last term moves into the gap.
  const std::vector<Term> expected[] = {{}, {t0, t2}, {t0, t1}};
  std::set<unsigned> seen;
  for (uint32_t seed = 1; seed <= 64; ++seed)
  {
    Replay replay(seed);
    const unsigned position = 1 + replay.ref.random(2);
    Rule rule = start;
    const unsigned long calls = validateCalls();
    RemoveTermMut op;
    ASSERT_TRUE(apply(op, rule));
    EXPECT_EQ(rule.terms, expected[position]) << "seed " << seed << ", position " << position;
    EXPECT_EQ(validateCalls(), calls + 1);
    replay.expectInStep();
    seen.insert(position);
  }
  EXPECT_EQ(seen, (std::set<unsigned>{1, 2}));
}

TEST(RemoveTermMut, FirstTermIsNeverRemoved)
{
  for (unsigned n = 3; n <= 7; ++n)
  {
    const Rule start = ruleOf(n);
    std::set<Term> removed;
    for (uint32_t seed = 1; seed <= 500; ++seed)
    {
      vy::rng.reseed(seed);
      Rule rule = start;
      RemoveTermMut op;
      ASSERT_TRUE(apply(op, rule));
      ASSERT_EQ(rule.terms.size(), n - 1u);
      ASSERT_EQ(rule.terms[0], start.terms[0]) << n << " terms, seed " << seed;
      // Exactly one of the others is gone.
      std::vector<Term> rest(start.terms.begin() + 1, start.terms.end());
      std::vector<Term> kept(rule.terms.begin() + 1, rule.terms.end());
      std::sort(rest.begin(), rest.end());
      std::sort(kept.begin(), kept.end());
      std::vector<Term> gone;
      std::set_difference(rest.begin(), rest.end(), kept.begin(), kept.end(), std::back_inserter(gone));
      ASSERT_EQ(gone.size(), 1u);
      removed.insert(gone[0]);
    }
    EXPECT_EQ(removed.size(), n - 1u) << "some position is never drawn with " << n << " terms";
  }
}

TEST(RuleValueMut, DrawsThePositionThenTheValue)
{
  const Rule start = ruleOf(5);
  bool sameKey = false, newKey = false;
  for (uint32_t seed = 1; seed <= 200; ++seed)
  {
    Replay replay(seed);
    const unsigned position = replay.ref.random(5);
    const unsigned key = replay.ref.random(valueCount(start.terms[position].first));
    Rule rule = start;
    const unsigned long calls = validateCalls();
    RuleValueMut op;
    // True also when the drawn key is the one the term had.
    ASSERT_TRUE(apply(op, rule));
    std::vector<Term> expected = start.terms;
    expected[position].second = key;
    EXPECT_EQ(rule.terms, expected) << "seed " << seed;
    EXPECT_EQ(validateCalls(), calls + 1);
    replay.expectInStep();
    (key == start.terms[position].second ? sameKey : newKey) = true;
  }
  EXPECT_TRUE(sameKey && newKey);
}

TEST(RuleValueMut, EmptyRuleChangesNothing)
{
  Replay replay(3);
  Rule rule;
  const unsigned long calls = validateCalls();
  RuleValueMut op;
  EXPECT_FALSE(apply(op, rule));
  EXPECT_TRUE(rule.terms.empty());
  EXPECT_EQ(validateCalls(), calls);
  replay.expectInStep();
}

TEST(RuleMutations, AnswerTheBaseClassName)
{
  EXPECT_EQ(RemoveTermMut().className(), "vyMonOp");
  EXPECT_EQ(RuleValueMut().className(), "vyMonOp");
}

// The stand-in data access: the checks it makes and the errors it names.
TEST(RuleData, ValidateNamesTheBadTerm)
{
  struct Bad
  {
    const char* what;
    Term term;
    const char* text;
  };
  const Bad cases[] = {
    // attribute past the last one
    {"attribute", Term(attributeCount(), 0), "[validate]: term (5, 0) names an unknown attribute"},
    // value key past the attribute's last one (humidity has two)
    {"value", Term(2, 2), "[validate]: term (2, 2) names an unknown value of its attribute"},
  };
  for (const Bad& bad : cases)
  {
    Rule rule = ruleOf(3);
    rule.terms.insert(rule.terms.begin() + 1, bad.term);
    SCOPED_TRACE(bad.what);
    expectThrowText<std::logic_error>([&] { validate(rule); }, bad.text);
  }
  EXPECT_NO_THROW(validate(ruleOf(6)));
  expectThrowText<std::logic_error>([] { getRandomValueKey(9); }, "[getRandomValueKey]: unknown attribute 9");
}

TEST(RuleData, MutationsValidateTheChangedRule)
{
  // The bad term is the first, which removal never takes: validate sees the
  // rule after the change, whatever the draw.
  for (uint32_t seed : {1u, 2u, 3u})
  {
    Rule rule = ruleOf(3);
    rule.terms[0] = Term(2, 7);
    vy::rng.reseed(seed);
    RemoveTermMut op;
    EXPECT_THROW(op(rule), std::logic_error);
    EXPECT_EQ(rule.terms.size(), 2u);
  }
}

TEST(Convergence, CounterStartsAtZero) { EXPECT_EQ(num_gen, 0u); }

// num_records is the stand-in's global: each case sets it and puts it back.
class JMeasure : public ::testing::Test
{
protected:
  void TearDown() override { num_records = saved; }
  double j(unsigned n, unsigned a, unsigned b, unsigned c)
  {
    num_records = n;
    Rule rule;
    rule.conditionCount = a;
    rule.jointCount = b;
    rule.conclusionCount = c;
    return jmeasure(rule);
  }
  unsigned saved = num_records;
};

TEST_F(JMeasure, HandWorkedValues)
{
  struct Case
  {
    const char* what;
    unsigned n, a, b, c;
    double expected;
  };
  const Case cases[] = {
    // 0.1 ln 2: the one-term form (the two-term one gives 0.0287682)
    {"condition doubles the conclusion", 100, 20, 10, 25, 0.06931471805599453},
    // negative, below the value of a zero count
    {"condition makes the conclusion rarer", 100, 20, 2, 50, -0.03218875824868201},
    // N b = 3e18 and a c = 5e18: wrapped at 32 bits they would give garbage
    {"counts past 32-bit products", 3000000000u, 2000000000u, 1000000000u, 2500000000u, -0.1702752079219969},
    // independent: ln 1
    {"independent", 100, 20, 5, 25, 0.0},
  };
  for (const Case& k : cases)
  {
    SCOPED_TRACE(k.what);
    // A few ulps: the i386 C library's log may differ from amd64's by one.
    if (k.expected == 0.0)
      EXPECT_EQ(j(k.n, k.a, k.b, k.c), 0.0);
    else
      EXPECT_DOUBLE_EQ(j(k.n, k.a, k.b, k.c), k.expected);
  }
  EXPECT_LT(j(100, 20, 2, 50), std::numeric_limits<double>::min());
}

TEST_F(JMeasure, AnyZeroCountGivesTheSmallestNormal)
{
  const unsigned big = 4000000000u;
  const unsigned counts[][4] = {
    {100, 0, 10, 25}, {100, 20, 0, 25}, {100, 20, 10, 0}, {100, 0, 0, 0},
    {big, 0, big, big}, {big, big, 0, big}, {big, big, big, 0},
    {0, 0, 10, 25}, // a zero count wins over an empty data set
  };
  for (const auto& k : counts)
    EXPECT_EQ(j(k[0], k[1], k[2], k[3]), 2.2250738585072014e-308)
      << "N " << k[0] << ", a " << k[1] << ", b " << k[2] << ", c " << k[3];
}

TEST_F(JMeasure, NoRecordsWithPositiveCountsThrows)
{
  expectThrowText<std::logic_error>([this] { j(0, 20, 10, 25); },
                                    "[jmeasure]: num_records is 0 while the rule's counts are positive");
}
} // namespace
