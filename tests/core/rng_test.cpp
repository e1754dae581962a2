#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "evolution.h"

namespace
{
// A second, independent MT19937 in the textbook block-reload layout, seeded
// the way this generator seeds (odd seed times powers of 69069).
class ReferenceMT
{
public:
  explicit ReferenceMT(uint32_t seed)
  {
    // Doubling drops the seed's top bit and the OR makes the word odd: seed 3 starts at 7, while 0
    // and 0x80000000 both start at 1.
    uint32_t x = (2u * seed) | 1u;
    for (int i = 0; i < 624; ++i)
    {
      mt[i] = x;
      // Wraps modulo 2^32; odd times odd stays odd. From 1 the words go 1, 69069, 475559465.
      x *= 69069u;
    }
    // Marks the block as used up, so the first call to next() reloads it.
    mti = 624;
  }

  uint32_t next()
  {
    static const uint32_t mag01[2] = {0u, 0x9908B0DFu};
    if (mti >= 624)
    {
      int kk = 0;
      // For the first 227 words the partner 397 places ahead still holds its old value.
      for (; kk < 624 - 397; ++kk)
      {
        uint32_t y = (mt[kk] & 0x80000000u) | (mt[kk + 1] & 0x7FFFFFFFu);
        mt[kk] = mt[kk + 397] ^ (y >> 1) ^ mag01[y & 1u];
      }
      // From here the partner index wraps to the front, where words were already renewed in this
      // pass, so the loops must run in this order.
      for (; kk < 623; ++kk)
      {
        uint32_t y = (mt[kk] & 0x80000000u) | (mt[kk + 1] & 0x7FFFFFFFu);
        mt[kk] = mt[kk + 397 - 624] ^ (y >> 1) ^ mag01[y & 1u];
      }
      // The last word pairs with word 0, which is new by now.
      uint32_t y = (mt[623] & 0x80000000u) | (mt[0] & 0x7FFFFFFFu);
      mt[623] = mt[396] ^ (y >> 1) ^ mag01[y & 1u];
      mti = 0;
    }
    // Tempering changes only the returned value; the stored word stays as it is for the next
    // reload.
    uint32_t y = mt[mti++];
    y ^= (y >> 11);
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= (y >> 18);
    return y;
  }

private:
  uint32_t mt[624];
  int mti;
};

std::string stateText(const vyRng& g)
{
  std::ostringstream os;
  os << g;
  return os.str();
}

std::vector<std::string> words(const std::string& s)
{
  std::istringstream is(s);
  std::vector<std::string> out;
  std::string w;
  while (is >> w)
    out.push_back(w);
  return out;
}

// Ends each field with a blank, so the loaded text has the same layout as the printed one.
std::string join(const std::vector<std::string>& w)
{
  std::string s;
  for (const std::string& x : w)
    s += x + " ";
  return s;
}

// Undoes the four tempering steps in reverse order, giving the state word that produces a wanted
// output.
uint32_t untemper(uint32_t y)
{
  y ^= y >> 18;
  y ^= (y << 15) & 0xEFC60000u;
  uint32_t x = y;
  // The low seven bits are right at the start and each pass settles seven more, so five passes
  // cover all 32.
  for (int i = 0; i < 5; ++i)
    x = y ^ ((x << 7) & 0x9D2C5680u);
  y = x;
  // Inverts the shift by 11; a third term would shift by 33 and vanish.
  return y ^ (y >> 11) ^ (y >> 22);
}
}

TEST(CoreRng, MatchesAnIndependentImplementation)
{
  for (uint32_t seed : {0u, 1u, 42u, 4357u, 0x80000000u, 0xFFFFFFFFu})
  {
    SCOPED_TRACE(seed);
    vyRng g(seed);
    ReferenceMT ref(seed);
    // 2000 draws need four reloads, at draws 1, 625, 1249 and 1873, so block borders are covered
    // too.
    for (int i = 0; i < 2000; ++i)
      ASSERT_EQ(ref.next(), g.rand()) << "draw " << i;
    // The generator is in the middle of a block here, and reseeding must discard the words still
    // waiting.
    g.reseed(seed);
    ReferenceMT again(seed);
    for (int i = 0; i < 700; ++i)
      ASSERT_EQ(again.next(), g.rand()) << "draw " << i << " after reseed";
  }
}

// Loading the published MT19937 seeding through the text form must give
// exactly the standard library's mt19937 sequence.
TEST(CoreRng, MatchesStdMt19937OnTheSameState)
{
  for (uint32_t seed : {5489u, 7u, 123456789u})
  {
    SCOPED_TRACE(seed);
    std::ostringstream os;
    uint32_t x = seed;
    for (uint32_t i = 0; i < 624; ++i)
    {
      os << x << ' ';
      // The published recurrence adds the index of the word being made, which is i + 1 since word
      // i has just been written.
      x = 1812433253u * (x ^ (x >> 30)) + (i + 1);
    }
    // Index 0, none left and no cached deviate: the first draw reloads, as std::mt19937 does after
    // seeding.
    os << "0 0 0 0";
    vyRng g(1);
    std::istringstream is(os.str());
    is >> g;
    ASSERT_FALSE(is.fail());
    std::mt19937 std_mt(seed);
    for (int i = 0; i < 1500; ++i)
      ASSERT_EQ(std_mt(), g.rand()) << "draw " << i;
  }
}

TEST(CoreRng, SeedingAndReloadPoints)
{
  vyRng g(0);
  std::vector<std::string> w = words(stateText(g));
  ASSERT_EQ(628u, w.size());
  EXPECT_EQ("1", w[0]);
  EXPECT_EQ("69069", w[1]);
  EXPECT_EQ("475559465", w[2]);
  EXPECT_EQ("0", w[625]); // left: the first draw reloads
  EXPECT_EQ("0", w[626]);

  g.rand();
  w = words(stateText(g));
  EXPECT_EQ("1", w[624]);   // next word is word 1
  EXPECT_EQ("623", w[625]);
  std::string afterFirst = join(std::vector<std::string>(w.begin(), w.begin() + 624));
  // With the draw above this makes 624, exactly one block.
  for (int i = 0; i < 623; ++i)
    g.rand();
  w = words(stateText(g));
  EXPECT_EQ("624", w[624]);
  EXPECT_EQ("0", w[625]);
  // No reload yet: the words are those of the first reload.
  EXPECT_EQ(afterFirst, join(std::vector<std::string>(w.begin(), w.begin() + 624)));
  g.rand();
  w = words(stateText(g));
  EXPECT_EQ("623", w[625]);
  EXPECT_NE(afterFirst, join(std::vector<std::string>(w.begin(), w.begin() + 624)));

  // initialize() takes the seed as it is, reseed() doubles it.
  vyRng a(3), b(0);
  b.initialize(6);
  EXPECT_EQ(stateText(a), stateText(b));
  EXPECT_EQ(4294967295u, a.rand_max());
  EXPECT_EQ("Mersenne-Twister", a.className());
}

TEST(CoreRng, DerivedDrawsUseOneOutputEach)
{
  vyRng g(11), twin(11);
  for (int i = 0; i < 200; ++i)
  {
    // One raw draw of the twin per round, against one derived draw of g; a derived draw using two
    // outputs would put them out of step.
    uint32_t r = twin.rand();
    double u = r / 4294967296.0;
    switch (i % 4)
    {
    case 0: EXPECT_EQ(u, g.uniform(1.0)); break;
    case 1: EXPECT_EQ(r * 3.5 / 4294967296.0, g.uniform(3.5)); break;
    // Scaling and cutting off the fraction gives 0 to 999, since u stays below 1.
    case 2: EXPECT_EQ(static_cast<uint32_t>(u * 1000.0), g.random(1000)); break;
    case 3: EXPECT_EQ(u < 0.3, g.flip(0.3)); break;
    }
  }
  for (int i = 0; i < 300; ++i)
  {
    EXPECT_EQ(0u, g.random(1));
    // A range of 0 is accepted and gives 0.
    EXPECT_EQ(0u, g.random(0));
    EXPECT_FALSE(g.flip(0.0));
    EXPECT_TRUE(g.flip(1.0));
    double u = g.uniform(1.0);
    EXPECT_GE(u, 0.0);
    EXPECT_LT(u, 1.0);
  }
}

TEST(CoreRng, LargestUniformIsBelowOne)
{
  // Place a word that tempers to all ones as the next draw.
  vyRng g(1);
  std::vector<std::string> w = words(stateText(g));
  // Index 1 with 623 left makes this word the next one drawn, without a reload that would
  // overwrite it.
  w[1] = std::to_string(untemper(0xFFFFFFFFu));
  w[624] = "1";
  w[625] = "623";
  std::string s = join(w);
  std::istringstream is(s);
  is >> g;
  ASSERT_FALSE(is.fail());
  // A second copy shows the raw output, because g's draw goes to the uniform value.
  vyRng h(1);
  std::istringstream is2(s);
  is2 >> h;
  EXPECT_EQ(0xFFFFFFFFu, h.rand());
  double u = g.uniform(1.0);
  EXPECT_EQ(4294967295.0 / 4294967296.0, u);
  EXPECT_LT(u, 1.0);
}

TEST(CoreRng, NormalPolarMethodAndCache)
{
  // Repeats the polar method by hand on the twin. Points outside the unit circle are drawn again,
  // and so is the origin, where the logarithm and the division break down.
  vyRng g(99), twin(99);
  double v, w, r;
  do
  {
    v = 2 * twin.uniform(1.0) - 1;
    w = 2 * twin.uniform(1.0) - 1;
    r = v * v + w * w;
  } while (r >= 1 || r == 0);
  double f = std::sqrt(-2 * std::log(r) / r);
  // The second coordinate's deviate comes out first and the other is cached; swapping them would
  // change the sequence.
  EXPECT_EQ(w * f, g.normal());
  EXPECT_EQ(v * f, g.normal()); // from the cache, no output used
  EXPECT_EQ(twin.rand(), g.rand());

  // A waiting deviate survives reseed.
  double first = g.normal();
  (void)first;
  std::vector<std::string> s = words(stateText(g));
  ASSERT_EQ("1", s[626]);
  g.reseed(5);
  vyRng fresh(5);
  // The text holds the deviate with about six digits, hence the relative tolerance below.
  double cachedBefore = std::stod(s[627]);
  double got = g.normal();
  EXPECT_NEAR(cachedBefore, got, 1e-5 * std::fabs(got) + 1e-12);
  // The cached deviate cost no output, so g is still at the first draw of seed 5.
  EXPECT_EQ(fresh.rand(), g.rand());

  // Roughly standard over many draws.
  vyRng big(3);
  double sum = 0, sq = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i)
  {
    double x = big.normal();
    sum += x;
    sq += x * x;
  }
  // The mean of 20000 draws has a standard error near 0.007 and the mean square one near 0.01, so
  // 0.05 leaves ample room; the fixed seed makes the result repeatable.
  EXPECT_NEAR(0.0, sum / n, 0.05);
  EXPECT_NEAR(1.0, sq / n, 0.05);
}

TEST(CoreRng, StateRoundTrip)
{
  // Covers a generator before its first reload, inside a block, with one word left, with none left
  // and in the second block.
  for (int drawn : {0, 1, 500, 623, 624, 1000})
  {
    SCOPED_TRACE(drawn);
    vyRng a(2024), b(7);
    for (int i = 0; i < drawn; ++i)
      a.rand();
    a.normal(); // leaves a cached deviate
    std::stringstream ss;
    ss << a;
    ss >> b;
    ASSERT_FALSE(ss.fail());
    EXPECT_EQ(stateText(a), stateText(b));
    // The deviate is rounded in the text, while the state words are integers and must match
    // exactly below.
    EXPECT_NEAR(a.normal(), b.normal(), 1e-5);
    for (int i = 0; i < 1000; ++i)
      ASSERT_EQ(a.rand(), b.rand()) << "draw " << i;
  }
}

TEST(CoreRng, BadStateFailsAndLeavesAWorkingGenerator)
{
  vyRng src(77);
  for (int i = 0; i < 10; ++i)
    src.rand();
  const std::vector<std::string> good = words(stateText(src));
  ASSERT_EQ("10", good[624]);
  ASSERT_EQ("614", good[625]);

  struct Case
  {
    const char* what;
    int field;
    const char* value; // nullptr: cut the text before this field
  };
  const Case cases[] = {
    {"truncated words", 300, nullptr},
    {"truncated tail", 626, nullptr},
    {"word not a number", 5, "x"},
    {"word too large", 5, "4294967296"},
    {"negative word", 5, "-1"},
    {"index negative", 624, "-1"},
    {"index past the words", 624, "625"},
    {"index 0 while words remain", 624, "0"},
    {"left negative", 625, "-3"},
    {"left too large", 625, "624"},
    {"left beyond remaining words", 625, "615"},
    {"left huge", 625, "99999999999"},
    {"cached not 0 or 1", 626, "2"},
    {"cache value not a number", 627, "nanx"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    std::vector<std::string> w = good;
    if (c.value)
      w[c.field] = c.value;
    else
      w.resize(c.field);
    vyRng g(5), same(5);
    for (int i = 0; i < 3; ++i)
    {
      g.rand();
      same.rand();
    }
    std::istringstream is(join(w));
    is >> g;
    EXPECT_TRUE(is.fail());
    EXPECT_EQ(stateText(same), stateText(g));
    for (int i = 0; i < 1300; ++i)
      ASSERT_EQ(same.rand(), g.rand());
  }

  // Edges that are valid: left 0 with any index, or fewer left than remain.
  for (const char* idx : {"0", "624", "300"})
  {
    std::vector<std::string> w = good;
    w[624] = idx;
    w[625] = "0";
    vyRng g(5);
    std::istringstream is(join(w));
    is >> g;
    EXPECT_FALSE(is.fail()) << idx;
  }
  std::vector<std::string> w = good;
  w[625] = "613";
  vyRng g(5);
  std::istringstream is(join(w));
  is >> g;
  EXPECT_FALSE(is.fail());
}

TEST(CoreRng, GlobalGeneratorIsSeededAndReseedable)
{
  // This changes the program-wide generator, so later users of vy::rng continue from this seed.
  vy::rng.reseed(1234);
  vyRng local(1234);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(local.rand(), vy::rng.rand());
}

TEST(CoreValueGenerators, UniformAndBoolean)
{
  vyRng g(8), twin(8);
  vyUniformGenerator<double> u(-2.0, 3.0, g);
  for (int i = 0; i < 100; ++i)
  {
    double expected = -2.0 + twin.uniform(5.0);
    double x = u();
    EXPECT_EQ(expected, x);
    EXPECT_GE(x, -2.0);
    EXPECT_LT(x, 3.0);
  }
  vyUniformGenerator<double> point(1.5, 1.5, g);
  EXPECT_EQ(1.5, point());
  try
  {
    vyUniformGenerator<double> bad(2.0, 1.0, g);
    FAIL() << "no exception";
  }
  catch (const std::logic_error& e)
  {
    EXPECT_STREQ("Min is greater than Max in uniform_generator", e.what());
  }
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  struct Bad
  {
    double lo, hi;
    const char* message;
  };
  for (const Bad& b : {Bad{-1e308, 1e308, "Infinite range in uniform_generator: the width of [-1e+308, 1e+308] is not a finite number"},
                       Bad{0.0, inf, "Infinite range in uniform_generator: the width of [0, inf] is not a finite number"},
                       Bad{-inf, inf, "Infinite range in uniform_generator: the width of [-inf, inf] is not a finite number"},
                       Bad{nan, 1.0, "Min or Max is not a number in uniform_generator"},
                       Bad{0.0, nan, "Min or Max is not a number in uniform_generator"}})
  {
    try
    {
      vyUniformGenerator<double> bad(b.lo, b.hi, g);
      ADD_FAILURE() << "no exception for [" << b.lo << ", " << b.hi << ")";
    }
    catch (const std::logic_error& e)
    {
      EXPECT_STREQ(b.message, e.what());
    }
  }
  // Widths above DBL_MAX / 2^32 draw finite values too.
  vyUniformGenerator<double> widest(-8e307, 8e307, g);
  for (int i = 0; i < 100; ++i)
  {
    const double x = widest();
    EXPECT_TRUE(x >= -8e307 && x < 8e307) << x;
  }

  vyBooleanGenerator never(0.0f, g), always(1.0f, g), half(0.5f, g);
  int trues = 0;
  for (int i = 0; i < 1000; ++i)
  {
    EXPECT_FALSE(never());
    EXPECT_TRUE(always());
    trues += half() ? 1 : 0;
  }
  EXPECT_GT(trues, 400);
  EXPECT_LT(trues, 600);

  // Through the base, as initialisers hold them.
  vyRndGenerator<double>& base = u;
  double x = base();
  EXPECT_GE(x, -2.0);
  EXPECT_LT(x, 3.0);
}
