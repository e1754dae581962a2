// Text conversions of typed parameter values and the name-with-arguments type.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "vyParamParamType.h"
#include "vyValueParam.h"

namespace
{
struct TextCase
{
  std::string text;      // handed to setValue
  std::string expected;  // getValue afterwards
};

// Each case starts from a fresh parameter holding `initial`.
template <class T>
void checkSetValue(const T& initial, const std::vector<TextCase>& cases)
{
  for (const TextCase& c : cases)
  {
    SCOPED_TRACE("text \"" + c.text + "\"");
    vyValueParam<T> param(initial, "p");
    param.setValue(c.text);
    EXPECT_EQ(param.getValue(), c.expected);
  }
}
} // namespace

TEST(ValueParamText, IntKeepsOldValueWhenTextDoesNotConvert)
{
  checkSetValue<int>(5, {{"12", "12"}, {"-3", "-3"}, {"7x", "5"}, {"abc", "5"},
                         {"", "5"}, {"99999999999", "5"}, {" 8", "8"}});
}

TEST(ValueParamText, UnsignedRejectsNegativeText)
{
  checkSetValue<unsigned>(5u, {{"12", "12"}, {"-1", "5"}, {" -7", "5"}, {"x", "5"}});
  checkSetValue<unsigned long>(5ul, {{"4000000000", "4000000000"}, {"-1", "5"}});
}

TEST(ValueParamText, DoubleHasSixSignificantDigits)
{
  checkSetValue<double>(1.5, {{"2.25", "2.25"}, {"3.14159265", "3.14159"}, {"1e300", "1e+300"},
                              {"x", "1.5"}, {"", "1.5"}});
}

TEST(ValueParamText, BoolTakesEmptyAsTrueAndOnlyZeroOrOne)
{
  checkSetValue<bool>(false, {{"", "1"}, {"1", "1"}, {"true", "0"}, {"2", "0"}, {"-1", "0"}});
  checkSetValue<bool>(true, {{"0", "0"}, {"false", "1"}, {"", "1"}});
}

TEST(ValueParamText, StringTakesTheWholeText)
{
  checkSetValue<std::string>("abc", {{"hello world", "hello world"}, {"", "abc"}, {"   ", "   "},
                                     {"x=y", "x=y"}, {" a\tb\n", " a\tb\n"}});
}

TEST(ValueParamText, PairReadsFirstThenSecond)
{
  checkSetValue(std::make_pair(1.0, 2.0), {{"3 4", "3 4"}, {"5", "5 2"}, {"x 4", "1 2"},
                                           {"1.23456789 -2", "1.23457 -2"}, {"", "1 2"}});
}

TEST(ValueParamText, VectorReadsCountThenElements)
{
  checkSetValue(std::vector<double>(), {
    {"3 1.5 2.5 3.5", "3 1.5 2.5 3.5 "},
    {"2,1,2", "2 1 2 "},
    {"2;1; 2", "2 1 2 "},
    {"3 7", "3 7 0 0 "},       // missing elements are zero in a grown vector
    {"0", "0 "},
    {"", "0 "},
  });
  // Elements missing from the text keep their values; a shorter count shrinks.
  checkSetValue(std::vector<double>{1, 2, 3}, {
    {"3 7", "3 7 2 3 "},
    {"1 9", "1 9 "},
    {"3 4 x 6", "3 4 2 3 "},
  });
}

TEST(ValueParamText, VectorWithBadCountIsLeftAlone)
{
  checkSetValue(std::vector<double>{1, 2}, {
    {"x 1 2", "2 1 2 "},
    {"-1 5", "2 1 2 "},
    {"99999999999999999999", "2 1 2 "},
    {"2000000000 1", "2 1 2 "},  // far more than any parameter could hold
  });
}

// What setValue writes on standard error for the text, from a fresh
// parameter "p" holding `initial`.
template <class T>
std::string warningFor(const T& initial, const std::string& text)
{
  vyValueParam<T> param(initial, "p");
  testing::internal::CaptureStderr();
  param.setValue(text);
  return testing::internal::GetCapturedStderr();
}

TEST(ValueParamText, NumbersAndBoolsThatDoNotConvertAreReported)
{
  const auto warning = [](const std::string& text, const std::string& kept) {
    return "Warning: --p=" + text + " does not convert; p keeps " + kept + "\n";
  };
  EXPECT_EQ(warningFor<int>(5, "abc"), warning("abc", "5"));
  EXPECT_EQ(warningFor<int>(5, ""), warning("", "5"));
  EXPECT_EQ(warningFor<int>(5, "99999999999"), warning("99999999999", "5"));
  EXPECT_EQ(warningFor<unsigned>(20u, "-3"), warning("-3", "20"));
  EXPECT_EQ(warningFor<unsigned>(20u, "4294967296"), warning("4294967296", "20"));
  EXPECT_EQ(warningFor<unsigned long long>(0ull, "inf"), warning("inf", "0"));
  EXPECT_EQ(warningFor<double>(1.0, "nan"), warning("nan", "1"));
  EXPECT_EQ(warningFor<double>(1.0, "inf"), warning("inf", "1"));
  EXPECT_EQ(warningFor<double>(1.0, "1e400"), warning("1e400", "1"));
  EXPECT_EQ(warningFor<bool>(true, "true"), warning("true", "1"));
  EXPECT_EQ(warningFor<bool>(false, "2"), warning("2", "0"));
  EXPECT_EQ(warningFor<int>(5, "7x"), warning("7x", "5"));
  // Values that convert, and the readings kept as they were, say nothing.
  EXPECT_EQ(warningFor<double>(1.0, "-2.5e-3"), "");
  EXPECT_EQ(warningFor<bool>(true, ""), "");
  EXPECT_EQ(warningFor<bool>(true, "0"), "");
  EXPECT_EQ(warningFor<std::string>("s", ""), "");
  EXPECT_EQ(warningFor(std::make_pair(1.0, 2.0), "x y"), "");
  EXPECT_EQ(warningFor(std::vector<double>{1, 2}, "x 1 2"), "");
}

// A number or bool converts only when its whole text does, blanks around it
// aside; anything else keeps the value, with the warning.
TEST(ValueParamText, OnlyTheWholeTextConverts)
{
  struct Partial
  {
    std::string text;
    const char* readAs;  // getValue afterwards; null: refused, the value kept
  };
  const auto check = [](auto initial, const std::vector<Partial>& cases) {
    const std::string kept = vyParamText::write(initial);
    for (const Partial& c : cases)
    {
      SCOPED_TRACE("text \"" + c.text + "\"");
      vyValueParam<decltype(initial)> param(initial, "p");
      testing::internal::CaptureStderr();
      param.setValue(c.text);
      EXPECT_EQ(testing::internal::GetCapturedStderr(),
                c.readAs ? "" : "Warning: --p=" + c.text + " does not convert; p keeps " + kept + "\n");
      EXPECT_EQ(param.getValue(), c.readAs ? c.readAs : kept);
    }
  };
  check(20u, {
    {"1e3", nullptr},    // read as 1 before
    {"12abc", nullptr},  // 12
    {"5.5", nullptr},    // 5
    {"0x10", nullptr},   // 0
    {"5 6", nullptr},    // 5
    {"-0", nullptr},     // a sign, as for any negative text
    {" 5 ", "5"},
    {"\t7\n", "7"},
    {"+8", "8"},
  });
  check(-4, {{"2x", nullptr}, {"-2-", nullptr}, {"3.0", nullptr}, {"-3", "-3"}});
  check(7ul, {{"18446744073709551615x", nullptr}, {"9 ", "9"}});
  check(0.5, {
    {"5abc", nullptr},  // 5
    {"0x10", nullptr},  // 0
    {"1.5.5", nullptr},
    {"2 3", nullptr},
    {"1e3", "1000"},
    {"-2", "-2"},
    {" 0.25 ", "0.25"},
  });
  check(true, {{"1x", nullptr}, {"0 1", nullptr}, {"0.0", nullptr}, {" 0 ", "0"}});
  check(false, {{"01", "1"}, {"+1", "1"}});
}

// The text a program writes for a value into its own files (the exact text)
// reads back into the same value, bit for bit, without a warning.
TEST(ValueParamText, WrittenValuesReadBackSilently)
{
  const auto roundTrip = [](auto value) {
    typedef decltype(value) T;
    vyValueParam<T> from(value, "p"), to(T(), "p");
    testing::internal::CaptureStderr();
    to.setValue(from.getExactValue());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << from.getExactValue();
    const T back = to.value();
    EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << from.getExactValue() << " read back as " << to.getExactValue();
  };
  roundTrip(0u);
  roundTrip(4294967295u);
  roundTrip(-7);
  roundTrip(18446744073709551615ull);
  roundTrip(true);
  roundTrip(false);
  roundTrip(0.1);
  roundTrip(1.0 / 3);
  roundTrip(-1e300);
  roundTrip(5e-300);
  roundTrip(-0.0);
  roundTrip(std::numeric_limits<double>::max());
  roundTrip(std::numeric_limits<double>::denorm_min());
  roundTrip(0.1f);
}

TEST(ValueParamText, DefaultTextIsTheInitialValue)
{
  EXPECT_EQ(vyValueParam<bool>(true, "b").defValue(), "1");
  EXPECT_EQ(vyValueParam<bool>(false, "b").defValue(), "0");
  EXPECT_EQ(vyValueParam<double>(0.1, "d").defValue(), "0.1");
  EXPECT_EQ(vyValueParam<std::vector<double> >(std::vector<double>{1, 2}, "v").defValue(), "2 1 2 ");

  vyValueParam<int> p(3, "n");
  p.setValue("9");
  EXPECT_EQ(p.defValue(), "3");  // setting a value keeps the default text
  EXPECT_EQ(p.value(), 9);
  EXPECT_EQ(p.description(), "No description");
  EXPECT_EQ(p.shortName(), 0);
  EXPECT_FALSE(p.required());
}

TEST(ParamParamType, ParsesNameAndArguments)
{
  struct Case
  {
    std::string word;
    std::string name;
    std::vector<std::string> args;
  };
  const std::vector<Case> cases = {
    {"DetTour(2)", "DetTour", {"2"}},
    {"Ranking(1.5,1)", "Ranking", {"1.5", "1"}},
    {"name(a,,b)", "name", {"a", "b"}},
    {"name()", "name", {}},
    {"name(a,b", "name", {"a", "b"}},  // closing parenthesis missing
    {"Comma", "Comma", {}},
    {"f(g(x),y)", "f", {"g", "x", "y"}},
    {"(a)", "", {"a"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.word);
    vyParamParamType p(c.word);
    EXPECT_EQ(p.first, c.name);
    EXPECT_EQ(p.second, c.args);
  }
}

TEST(ParamParamType, TextFormAndParameterValue)
{
  checkSetValue(vyParamParamType("DetTour(2)"), {
    {"StochTour(0.8)", "StochTour(0.8)"},
    {"name(a,,b)", "name(a,b)"},
    {"name()", "name"},
    {"Plus", "Plus"},
    {"a(b c)", "a(b)"},  // a value is one word
    {"", "DetTour(2)"},
    // No name: refused, since it would print as an empty value that reads
    // back as the default.
    {"(", "DetTour(2)"},
    {"()", "DetTour(2)"},
    {"(1,2)", "DetTour(2)"},
  });

  // Reading a word replaces the old arguments rather than adding to them.
  vyParamParamType p("Old(1,2,3)");
  std::istringstream is("New(4) Next");
  is >> p;
  EXPECT_EQ(p, vyParamParamType("New", {"4"}));
  std::ostringstream os;
  os << p;
  EXPECT_EQ(os.str(), "New(4)");
}
