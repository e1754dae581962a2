// Strategy parameters: defaults for several dimensions, the options read from
// the parser with their corrections, weightings and per-axis lists.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixture.h"
#include "parser_test_util.h"
#include "vyCMAParams.h"

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace
{
// Comparing two valarrays with == gives an array of element results; vectors give one answer that
// covers both length and contents.
std::vector<double> values(const std::valarray<double>& v) { return std::vector<double>(std::begin(v), std::end(v)); }

// The damping written out, with the generation factor given.
double damping(double factor, double muEff, double n, double cs)
{
  // The max drops the muEff term while the square root is at most 1. For n = 10 and muEff =
  // 3.41477 the root is about 0.47, so what remains is 0.99 / 0.32987 + 1 = 4.00116.
  return factor * (1 + 2 * std::max(0.0, std::sqrt((muEff - 1) / (n + 1)) - 1)) / cs + 1;
}

// Compares without tolerance: parameters reached by two routes from the same settings must agree
// exactly, not just closely.
void expectSameParams(const vy::CMAParams& a, const vy::CMAParams& b)
{
  EXPECT_EQ(a.dimension, b.dimension);
  EXPECT_EQ(a.maxGen, b.maxGen);
  EXPECT_EQ(a.lambda, b.lambda);
  EXPECT_EQ(a.mu, b.mu);
  EXPECT_EQ(values(a.weights), values(b.weights));
  EXPECT_EQ(a.effectiveMu, b.effectiveMu);
  EXPECT_EQ(a.covarianceMu, b.covarianceMu);
  EXPECT_EQ(a.damping, b.damping);
  EXPECT_EQ(a.stepPathRate, b.stepPathRate);
  EXPECT_EQ(a.covariancePathRate, b.covariancePathRate);
  EXPECT_EQ(a.covarianceRate, b.covarianceRate);
  EXPECT_EQ(values(a.minimumStdevs), values(b.minimumStdevs));
  EXPECT_EQ(values(a.initStdevs), values(b.initStdevs));
}
} // namespace

TEST(CMAParamsDefaults, TenDimensionsMatchTheWorkedExample)
{
  vy::CMAParams p;
  p.defaults(10, 1000);
  // The counts here and in the next test fit lambda = 4 + floor(3 ln n) and mu = lambda / 2
  // rounded down: 3 ln 10 is about 6.9, which gives 10 and 5.
  EXPECT_EQ(p.lambda, 10u);
  EXPECT_EQ(p.mu, 5u);
  // Each weight is ln(6 / rank) over the sum of all five. The first is 1.79176 / 4.17131 =
  // 0.42954; the figures have five decimals, hence the tolerance of 5e-6.
  const std::vector<double> w = {0.42954, 0.26337, 0.16617, 0.09720, 0.04371};
  ASSERT_EQ(p.weights.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_NEAR(p.weights[i], w[i], 5e-6) << i;
  EXPECT_NEAR(p.effectiveMu, 3.41477, 5e-6);
  EXPECT_EQ(p.covarianceMu, p.effectiveMu);
  EXPECT_NEAR(p.stepPathRate, 0.32987, 5e-6);
  // This is 4 / (n + 4) with n = 10.
  EXPECT_DOUBLE_EQ(p.covariancePathRate, 2.0 / 7.0);
  EXPECT_NEAR(p.covarianceRate, 0.032460, 5e-7);
  EXPECT_NEAR(p.damping, 4.00116, 5e-6);
  EXPECT_EQ(values(p.minimumStdevs), std::vector<double>(10, 0.0));
  EXPECT_EQ(values(p.initStdevs), std::vector<double>(10, 0.3));
}

TEST(CMAParamsDefaults, CountsWeightsAndConstantsAcrossDimensions)
{
  struct Case
  {
    unsigned n, maxGen, lambda, mu;
    double generationFactor;  // first factor of the damping
  };
  // The factor is 1 - n / maxGen, but never below 0.3: 1 - 100 / 1000 gives 0.9, while 1 - 10 / 5
  // = -1 is raised to 0.3.
  const std::vector<Case> cases = {
    {1, 1000, 4, 2, 0.999},
    {2, 1000, 6, 3, 0.998},
    {100, 1000, 17, 8, 0.9},
    {10, 5, 10, 5, 0.3},   // limit below n
    {10, 0, 10, 5, 0.3},   // no limit: n / 0 in floating point, not a crash
    {3, 4, 7, 3, 0.3},     // 1 - 3/4 = 0.25 is below 0.3
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE("n=" + std::to_string(c.n) + " G=" + std::to_string(c.maxGen));
    vy::CMAParams p;
    p.defaults(c.n, c.maxGen);
    EXPECT_EQ(p.dimension, c.n);
    EXPECT_EQ(p.maxGen, c.maxGen);
    EXPECT_EQ(p.lambda, c.lambda);
    EXPECT_EQ(p.mu, c.mu);
    // Logarithmic weights, normalised, best first.
    double sum = 0, raw = 0, rawSquares = 0;
    // The unscaled weights are summed first, because both the normalised weights and the effective
    // mu below need the totals.
    for (unsigned i = 0; i < c.mu; ++i)
    {
      const double r = std::log(c.mu + 1.0) - std::log(i + 1.0);
      raw += r;
      rawSquares += r * r;
    }
    for (unsigned i = 0; i < c.mu; ++i)
    {
      EXPECT_NEAR(p.weights[i], (std::log(c.mu + 1.0) - std::log(i + 1.0)) / raw, 1e-15);
      if (i > 0)
      {
        // Strictly falling weights make a better-ranked parent count more than the next one.
        EXPECT_LT(p.weights[i], p.weights[i - 1]);
      }
      sum += p.weights[i];
    }
    EXPECT_NEAR(sum, 1.0, 1e-15);
    // The squared sum over the sum of squares is unaffected by scaling, so the raw weights will
    // do. Equal weights would give mu itself; uneven ones give less.
    const double me = raw * raw / rawSquares, n = c.n;
    EXPECT_NEAR(p.effectiveMu, me, 1e-13);
    const double cs = (me + 2) / (n + me + 3);
    EXPECT_NEAR(p.stepPathRate, cs, 1e-15);
    EXPECT_NEAR(p.covariancePathRate, 4 / (n + 4), 1e-15);
    // Two rates are blended with shares 1 / me and 1 - 1 / me, and the second is capped at 1. For
    // n = 10 and me = 3.41477 the parts are about 0.00450 and 0.02797, together the 0.03246 of the
    // worked example.
    EXPECT_NEAR(p.covarianceRate,
                2 / me / ((n + 1.4142) * (n + 1.4142))
                  + std::min(1.0, (2 * me - 1) / ((n + 2) * (n + 2) + me)) * (1 - 1 / me),
                1e-15);
    EXPECT_NEAR(p.damping, damping(c.generationFactor, me, n, cs), 1e-12);
    EXPECT_EQ(p.initStdevs.size(), c.n);
    EXPECT_EQ(p.minimumStdevs.size(), c.n);
  }
}

TEST(CMAParamsDefaults, DimensionZeroIsRefused)
{
  vy::CMAParams p;
  // The call is wrapped in a lambda so that the exception is thrown inside the helper that checks
  // its type and text.
  expectThrowText<std::invalid_argument>([&] { p.defaults(0, 100); },
                                         "[CMAParams]: the dimension must be at least 1");
}

TEST(CMAParamsOptions, CorrectionsWeightingsAndLists)
{
  struct Case
  {
    const char* name;
    unsigned n;
    std::vector<std::string> words;
    unsigned lambda, mu;
    std::vector<double> weights;  // empty: logarithmic for mu
    std::string messages;         // standard error
    std::vector<double> minStdevs, initStdevs;
  };
  const std::vector<double> zeros4(4, 0.0), inits4(4, 0.3);
  // In the stdev options the first number is the count of values that follow, so 2,0.1,0.2 is a
  // list of two. Lambda is corrected before mu: with -l0 -m9, lambda becomes 8, then 9 is found
  // too large for it and mu becomes 4. Each row ends with dimension 4, whichever way it is given.
  const std::vector<Case> cases = {
    {"no options", 4, {}, 8, 4, {}, "", zeros4, inits4},
    {"lambda 1 corrected", 4, {"--lambda=1"}, 8, 4, {}, "Too small lambda specified, setting it to 8\n", zeros4, inits4},
    {"mu above lambda", 4, {"-l10", "--mu=12"}, 10, 5, {}, "Mu set larger/equal to lambda, setting it to 5\n", zeros4, inits4},
    {"mu equal to lambda", 4, {"-l10", "-m10"}, 10, 5, {}, "Mu set larger/equal to lambda, setting it to 5\n", zeros4, inits4},
    {"mu 0", 4, {"--mu=0"}, 8, 4, {}, "Mu set to 0, setting it to 4\n", zeros4, inits4},
    {"both corrected", 4, {"-l0", "-m9"}, 8, 4, {}, "Too small lambda specified, setting it to 8\nMu set larger/equal to lambda, setting it to 4\n", zeros4, inits4},
    {"lambda 20 gives log weights for mu", 4, {"--lambda=20", "--mu=10"}, 20, 10, {}, "", zeros4, inits4},
    {"weighting 1 is linear", 4, {"-m3", "--weighting=1"}, 8, 3, {3.0 / 6, 2.0 / 6, 1.0 / 6}, "", zeros4, inits4},
    {"weighting 2 is equal", 4, {"-m5", "-w2"}, 8, 5, {0.2, 0.2, 0.2, 0.2, 0.2}, "", zeros4, inits4},
    {"other weighting is logarithmic", 4, {"-w7"}, 8, 4, {}, "", zeros4, inits4},
    {"shorter list: last value repeats", 4, {"--min-stdev=2,0.1,0.2"}, 8, 4, {}, "", {0.1, 0.2, 0.2, 0.2}, inits4},
    {"longer list: first n count", 4, {"--init-stdev=6,1,2,3,4,5,6"}, 8, 4, {}, "", zeros4, {1, 2, 3, 4}},
    {"one value for all", 4, {"--init-stdev=1,0.5"}, 8, 4, {}, "", zeros4, {0.5, 0.5, 0.5, 0.5}},
    {"empty list keeps the defaults", 4, {"--min-stdev=0", "--init-stdev=0"}, 8, 4, {}, "", zeros4, inits4},
    {"dimension from the option", 0, {"-N4"}, 8, 4, {}, "", zeros4, inits4},
    {"option beats the constructor's dimension", 9, {"--dimensionality=4"}, 8, 4, {}, "", zeros4, inits4},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    auto parser = makeParser(c.words);
    // Capturing starts after the parser is built, so the text compared below comes from the
    // CMAParams constructor alone.
    CaptureStderr();
    vy::CMAParams p(*parser, c.n);
    EXPECT_EQ(GetCapturedStderr(), c.messages);
    EXPECT_FALSE(parser->userNeedsHelp());
    EXPECT_EQ(p.dimension, 4u);
    EXPECT_EQ(p.lambda, c.lambda);
    EXPECT_EQ(p.mu, c.mu);
    std::vector<double> raw = c.weights;
    // An empty list in the table stands for logarithmic weights, built here from the expected mu
    // after any correction.
    if (raw.empty())
      for (unsigned i = 0; i < c.mu; ++i)
        raw.push_back(std::log(c.mu + 1.0) - std::log(i + 1.0));
    double sum = 0, squares = 0;
    for (double r : raw)
    {
      sum += r;
      squares += r * r;
    }
    // Asserted first, since the loop below indexes the weights by the expected length.
    ASSERT_EQ(p.weights.size(), raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i)
      EXPECT_NEAR(p.weights[i], raw[i] / sum, 1e-15) << i;
    // The constants follow the final weights.
    const double me = sum * sum / squares;
    EXPECT_NEAR(p.effectiveMu, me, 1e-12);
    EXPECT_EQ(p.covarianceMu, p.effectiveMu);
    EXPECT_NEAR(p.stepPathRate, (me + 2) / (4 + me + 3), 1e-15);
    // The factor 0.996 is 1 - 4 / 1000, from dimension 4 and the default generation limit. The
    // step path rate passed in has just been checked on its own.
    EXPECT_NEAR(p.damping, damping(0.996, me, 4, p.stepPathRate), 1e-12);
    EXPECT_EQ(values(p.minimumStdevs), c.minStdevs);
    EXPECT_EQ(values(p.initStdevs), c.initStdevs);
  }
}

TEST(CMAParamsOptions, WithoutOptionsTheDefaultsHold)
{
  auto parser = makeParser({"-M50"});
  // No dimension option is given, so the constructor's 10 applies, and -M50 supplies the
  // generation limit that defaults() receives directly below.
  vy::CMAParams fromOptions(*parser, 10);
  vy::CMAParams expected;
  expected.defaults(10, 50);
  expectSameParams(fromOptions, expected);
}

TEST(CMAParamsOptions, OptionsAreDeclaredInOrderInTheirSection)
{
  auto parser = makeParser({"-N3"});
  vy::CMAParams p(*parser, 0);
  std::ostringstream file;
  parser->printOn(file);
  const std::string text = file.str();
  EXPECT_NE(text.find("######    CMA parameters"), std::string::npos);
  std::size_t at = 0;
  for (const char* name :
       {"--dimensionality=3", "--max-gen=1000", "--lambda=7", "--mu=3", "--weighting=0",
        "--min-stdev=\"1 0\"", "--init-stdev=\"1 0.3\""})
  {
    const std::size_t found = text.find(name, at);
    EXPECT_NE(found, std::string::npos) << name << " after position " << at;
    if (found != std::string::npos)
      at = found;
  }
  // The description keeps its wording; the header and README give the meaning.
  EXPECT_NE(text.find("Weighting scheme (for 'selection'): 0 = logarithmic, 1 = equal, 2 = linear"),
            std::string::npos);
  EXPECT_NE(text.find("Dimensionality (N) of the problem REQUIRED"), std::string::npos);
}

TEST(CMAParamsOptions, MissingDimensionIsReportedAndLeavesAnEmptyObject)
{
  auto parser = makeParser({"--lambda=5"});
  // A dimension of 0 with no option to replace it does not throw here, unlike in defaults(): the
  // parser is left asking for help.
  vy::CMAParams p(*parser, 0);
  EXPECT_EQ(p.dimension, 0u);
  EXPECT_EQ(p.maxGen, 1000u);
  // Lambda stays 0 although the command line gives 5, because the options that depend on the
  // dimension are not read without one.
  EXPECT_EQ(p.lambda, 0u);
  EXPECT_EQ(p.mu, 0u);
  EXPECT_EQ(p.weights.size(), 0u);
  EXPECT_EQ(p.minimumStdevs.size(), 0u);
  EXPECT_EQ(p.initStdevs.size(), 0u);
  // Nothing past the dimension is declared.
  EXPECT_EQ(parser->getParamWithLongName("lambda"), nullptr);
  ASSERT_TRUE(parser->userNeedsHelp());
  std::ostringstream help;
  parser->printHelp(help);
  EXPECT_NE(help.str().find("Required parameter: dimensionality missing"), std::string::npos);
}

TEST(CMAParamsOptions, NegativeGenerationLimitIsRefused)
{
  // The message has to quote -5 itself, so the value must be checked while it is still signed.
  auto parser = makeParser({"--max-gen=-5"});
  expectThrowText<std::invalid_argument>(
    [&] { vy::CMAParams p(*parser, 4); },
    "[CMAParams]: max-gen must not be negative, while a value of -5 was detected");
}
