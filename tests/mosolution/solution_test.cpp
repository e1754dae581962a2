// Multi-objective solution bases: text forms character for character,
// reading back (also from damaged text), and replacing the genes.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "multiobjective.h"
#include "vyValueParam.h"

namespace
{
struct TwoObjectives
{
  static unsigned nObjectives() { return 2; }
  static bool minimizing(int) { return true; }
  static bool maximizing(int) { return false; }
};

typedef lqvyRealObjectiveVector<TwoObjectives> Objectives;
typedef lqvyVector<Objectives, double, double, unsigned> Solution;

Objectives objectives(double a, double b)
{
  Objectives v;
  v[0] = a;
  v[1] = b;
  return v;
}

Solution solution(const std::vector<unsigned>& genes)
{
  Solution s;
  static_cast<std::vector<unsigned>&>(s) = genes;
  return s;
}

std::string text(const vyPrintable& p)
{
  std::ostringstream os;
  os << p;
  return os.str();
}

// What standard output receives while f runs.
template <class F>
std::string stdoutOf(F f)
{
  testing::internal::CaptureStdout();
  f();
  return testing::internal::GetCapturedStdout();
}

TEST(SolutionText, PrintedForms)
{
  Solution s = solution({2, 0, 1});
  EXPECT_EQ(text(s), "INVALID\t 3 2 0 1 ");
  s.objectiveVector(objectives(12, 5));
  EXPECT_EQ(text(s), "12\t5\t\t 3 2 0 1 ");
  EXPECT_EQ(text(Solution()), "INVALID\t 0 ");
  std::ostringstream os;
  os << objectives(1.5, -2);
  EXPECT_EQ(os.str(), "1.5\t-2\t");
  EXPECT_EQ(s.className(), "LQVY");
}

// The parameter layer writes and reads it by its own operators, not as a
// vector of numbers.
TEST(SolutionText, ObjectiveVectorAsParameterValue)
{
  vyValueParam<Objectives> p(objectives(3, 4), "objectives");
  EXPECT_EQ(p.getValue(), "3\t4\t");
  p.setValue("7 8 9");
  EXPECT_EQ(p.value(), objectives(7, 8));
}

TEST(SolutionText, ReadBack)
{
  Solution s = solution({2, 0, 1});
  s.objectiveVector(objectives(12.25, 5));
  std::istringstream is(text(s));
  Solution back = solution({9});
  back.fitnessValue(3);
  is >> back;
  EXPECT_FALSE(is.fail());
  EXPECT_FALSE(back.invalidObjectiveVector());
  EXPECT_EQ(back.objectiveVector(), objectives(12.25, 5));
  EXPECT_EQ(static_cast<const std::vector<unsigned>&>(back), std::vector<unsigned>({2, 0, 1}));
  // Neither the scalar fitness nor the diversity is part of the text.
  EXPECT_EQ(back.fitnessValue(), 3);
  EXPECT_TRUE(back.invalidDiversityValue());

  std::istringstream invalid("INVALID 2 7 8");
  is.clear();
  invalid >> back;
  EXPECT_TRUE(back.invalidObjectiveVector());
  EXPECT_THROW(back.objectiveVector(), std::runtime_error);
  EXPECT_EQ(static_cast<const std::vector<unsigned>&>(back), std::vector<unsigned>({7, 8}));
}

TEST(SolutionText, ObjectiveVectorReadsExactlyItsCount)
{
  std::istringstream is("1 2 3 4");
  Objectives v;
  v.push_back(9);
  is >> v;
  EXPECT_EQ(v, objectives(1, 2));
  int rest = 0;
  is >> rest;
  EXPECT_EQ(rest, 3);
}

// Damaged text fails the stream and leaves the solution as it was.
TEST(SolutionText, DamagedTextChangesNothing)
{
  const char* damaged[] = {
      "1 2\t -1 4",         // negative gene count
      "1 2\t x 4",          // count is not a number
      "1 2\t 99999999 4",   // count far beyond any genome
      "1 x\t 1 4",          // objective that is not a number
      "",                   // nothing at all
      "1 2\t 3 4 5",         // fewer genes than the count
      "1 2\t 2 4 x",         // a gene that is not a number
      "4\t2",                // objectives and a count, no genes
  };
  for (const char* t : damaged)
  {
    Solution s = solution({5, 6});
    s.objectiveVector(objectives(7, 8));
    std::istringstream is(t);
    is >> s;
    EXPECT_TRUE(is.fail()) << t;
    EXPECT_EQ(text(s), "7\t8\t\t 2 5 6 ") << t;
  }
}

// Every cut of a solution's text before its last gene fails and leaves the
// solution that reads it unchanged, for real genes too.
TEST(SolutionText, EveryCutBeforeTheLastGeneChangesNothing)
{
  typedef lqvyVector<Objectives, double, double, double> RealSolution;
  RealSolution source(3, 0.0);
  source[0] = 0.5;
  source[1] = -1.25;
  source[2] = 3;
  source.objectiveVector(objectives(10, 2.5));
  const std::string full = text(source);
  ASSERT_EQ(full, "10\t2.5\t\t 3 0.5 -1.25 3 ");
  RealSolution before(2, 7.0);
  before.objectiveVector(objectives(1, 2));
  for (std::size_t cut = 0; cut + 2 < full.size(); ++cut)
  {
    RealSolution s(before);
    std::istringstream is(full.substr(0, cut));
    is >> s;
    EXPECT_TRUE(is.fail()) << cut;
    EXPECT_EQ(text(s), text(before)) << cut;
  }
  RealSolution s(before);
  std::istringstream is(full);
  is >> s;
  EXPECT_EQ(text(s), full);

  // Objectives and genes in full: they read back to the same doubles.
  RealSolution exact(1, 0.1 + 0.2);
  exact.objectiveVector(objectives(1.0 / 3, 2.0000001));
  EXPECT_EQ(text(exact), "0.3333333333333333\t2.0000001\t\t 1 0.30000000000000004 ");
  std::istringstream es(text(exact));
  es >> s;
  EXPECT_EQ(s.objectiveVector(), exact.objectiveVector());
  EXPECT_EQ(s[0], exact[0]);
}

// A stream that cannot go back: nothing to seek to once the first word is
// read.
class OneWayBuf : public std::streambuf
{
public:
  explicit OneWayBuf(std::string t) : data(std::move(t)) { setg(&data[0], &data[0], &data[0] + data.size()); }

private:
  std::string data;
};

TEST(SolutionText, NonSeekableStreamFails)
{
  OneWayBuf buf("1 2\t 1 4");
  std::istream is(&buf);
  Solution s = solution({5});
  is >> s;
  EXPECT_TRUE(is.fail());
  EXPECT_TRUE(s.invalidObjectiveVector());
  EXPECT_EQ(static_cast<const std::vector<unsigned>&>(s), std::vector<unsigned>({5}));
}

TEST(SolutionValue, SameSizeReplacesAndInvalidates)
{
  Solution s = solution({0, 1, 2});
  s.objectiveVector(objectives(1, 2));
  s.fitnessValue(4);
  s.diversityValue(5);
  EXPECT_EQ(stdoutOf([&] { s.value({2, 1, 0}); }), "");
  EXPECT_EQ(static_cast<const std::vector<unsigned>&>(s), std::vector<unsigned>({2, 1, 0}));
  EXPECT_TRUE(s.invalidObjectiveVector());
  EXPECT_TRUE(s.invalidFitnessValue());
  EXPECT_TRUE(s.invalidDiversityValue());
  EXPECT_THROW(s.fitnessValue(), std::runtime_error);
  EXPECT_THROW(s.diversityValue(), std::runtime_error);
}

TEST(SolutionValue, EmptyOnEmptyInvalidatesSilently)
{
  Solution s;
  s.objectiveVector(objectives(1, 2));
  EXPECT_EQ(stdoutOf([&] { s.value({}); }), "");
  EXPECT_TRUE(s.invalidObjectiveVector());
}

TEST(SolutionValue, SizeChangeIsAnnounced)
{
  Solution s = solution({0, 1});
  EXPECT_EQ(stdoutOf([&] { s.value({3, 4, 5}); }), "Warning: Changing size in lqvyVector assignation\n");
  EXPECT_EQ(static_cast<const std::vector<unsigned>&>(s), std::vector<unsigned>({3, 4, 5}));
}

TEST(SolutionValue, NoGenesTakesNoOtherSize)
{
  Solution s;
  s.objectiveVector(objectives(1, 2));
  try
  {
    s.value({1});
    ADD_FAILURE() << "no exception";
  }
  catch (const std::runtime_error& e)
  {
    EXPECT_EQ(std::string(e.what()), "Size not initialized in lqvyVector");
  }
  EXPECT_TRUE(s.empty());
  EXPECT_FALSE(s.invalidObjectiveVector());
}
}  // namespace
