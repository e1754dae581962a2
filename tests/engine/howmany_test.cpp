/*
 * Tests a quantity that is either a rate of a population size or an absolute count, and that turns
 * into a number when called with the size. The tests cover that calculation, the values refused at
 * construction, and the text form, both directly and through a parameter object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "vyHowMany.h"
#include "vyValueParam.h"

namespace {

struct SizeCase {
  double value;
  bool asRate;
  unsigned size;
  unsigned expected;
};

TEST(HowMany, NumberForAPopulationSize) {
  // Rates are cut down to a whole number: 0.5 of 7 is 3.5 and gives 3. They may exceed 1, so 2.5
  // of 4 gives 10. A negative count is taken off the size, 7 - 2 = 5, while a positive one ignores
  // the size, even a size of 0.
  const SizeCase cases[] = {
      {0.5, true, 7, 3},   {1.0, true, 7, 7},  {2.5, true, 4, 10}, {0.0, true, 9, 0},
      {-2, false, 7, 5},   {-7, false, 7, 0},  {4, false, 0, 4},   {4, false, 100, 4},
  };
  for (const SizeCase& c : cases) {
    vyHowMany h(c.value, c.asRate);
    EXPECT_EQ(h(c.size), c.expected) << c.value << (c.asRate ? " as rate" : " as count") << " of " << c.size;
  }
}

TEST(HowMany, NegativeCountLargerThanSizeThrows) {
  vyHowMany h(-8, false);
  try {
    // 7 - 8 is below zero. The size is known only now, so the error comes from the call and not
    // from the constructor.
    h(7);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Negative result in vyHowMany");
  }
}

TEST(HowMany, RefusesBadConstructionValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_THROW(vyHowMany(-0.5, true), std::runtime_error);
  EXPECT_THROW(vyHowMany(nan, true), std::runtime_error);
  EXPECT_THROW(vyHowMany(inf, true), std::runtime_error);
  // 5e9 in either direction is beyond the range of a 32-bit integer.
  EXPECT_THROW(vyHowMany(5e9, false), std::runtime_error);
  EXPECT_THROW(vyHowMany(-5e9, false), std::runtime_error);
  EXPECT_THROW(vyHowMany(nan, false), std::runtime_error);
  // A rate whose product with the size leaves the unsigned range.
  EXPECT_THROW(vyHowMany(1e9, true)(100), std::runtime_error);
}

TEST(HowMany, RoundedCountWarnsOnStandardError) {
  testing::internal::CaptureStderr();
  vyHowMany h(3.7, false);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: Number was rounded in vyHowMany");
  // The fraction is dropped rather than rounded to the nearest number: 3.7 acts as 3, not 4.
  EXPECT_EQ(h(10), 3u);
  testing::internal::CaptureStderr();
  vyHowMany exact(3, false);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

struct TextCase {
  const char* word;
  unsigned size;
  unsigned expected;
  const char* printed;
};

TEST(HowMany, TextFormRoundTrip) {
  // The printed form needn't equal the word read: rates come out as percentages, and a plain 0 is
  // kept as a rate too. Each printed form ends with a space.
  const TextCase cases[] = {
      {"50%", 10, 5, "50% "},
      {"12", 3, 12, "12 "},
      {"0.5", 10, 5, "50% "},  // a fraction reads as a count of 0, so it acts as a rate
      {"150%", 10, 15, "150% "},
      {"0", 10, 0, "0% "},
  };
  for (const TextCase& c : cases) {
    vyHowMany h;
    std::istringstream is(c.word);
    h.readFrom(is);
    EXPECT_EQ(h(c.size), c.expected) << c.word;
    std::ostringstream os;
    h.printOn(os);
    EXPECT_EQ(os.str(), c.printed) << c.word;
  }
  std::ostringstream def;
  vyHowMany().printOn(def);
  EXPECT_EQ(def.str(), "100% ");
}

TEST(HowMany, ReadingRefusesBadWords) {
  for (const char* word : {"-3", "-10%", "abc", "12x", "%", "nan", "inf", "99999999999"}) {
    vyHowMany h;
    std::istringstream is(word);
    EXPECT_THROW(h.readFrom(is), std::runtime_error) << word;
    // A new object stands for 100%, so 10 of 10 shows that the failed read changed nothing.
    EXPECT_EQ(h(10), 10u) << word << ": a refused word must leave the value alone";
  }
  try {
    vyHowMany h;
    std::istringstream is("-3");
    h.readFrom(is);
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Negative rate read in vyHowMany::readFrom");
  }
}

TEST(HowMany, NegativeCountPrintsButDoesNotReadBack) {
  vyHowMany h(-2, false);
  std::ostringstream os;
  h.printOn(os);
  EXPECT_EQ(os.str(), "-2 ");
  std::istringstream is(os.str());
  vyHowMany back;
  // A negative number is accepted by the constructor but not from text, so this value can be
  // printed and yet not restored.
  EXPECT_THROW(back.readFrom(is), std::runtime_error);
}

TEST(HowMany, WorksAsAParameterValue) {
  vyValueParam<vyHowMany> param(vyHowMany(1.0, true), "nbOffspring");
  EXPECT_EQ(param.getValue(), "100% ");
  param.setValue("50%");
  EXPECT_EQ(param.value()(10), 5u);
  // The same parameter switches from a rate to a count, because the text decides the kind anew
  // each time it is set.
  param.setValue("7");
  EXPECT_EQ(param.value()(10), 7u);
  EXPECT_EQ(param.getValue(), "7 ");
}

}  // namespace
