// Worths of one front: NSGA-II crowding and the two greedy spreads, on
// fronts small enough to work out by hand, written only at the records'
// indices, and refused before anything is written.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "vyNSGA2Worth.h"
#include "vySpreadWorth.h"

namespace
{
using detail::FitnessInfo;

const double untouched = -7.5;

// Records at the given indices, in the given order.
std::vector<FitnessInfo> front(const std::vector<std::vector<double> >& values,
                               const std::vector<unsigned>& index)
{
  std::vector<FitnessInfo> out;
  for (std::size_t i = 0; i < values.size(); ++i)
    out.emplace_back(values[i], index[i]);
  return out;
}

TEST(Nsga2Worth, BoundaryRecordsGetRankPlusOne)
{
  std::vector<double> w(4, untouched);
  nsga2::assign_worths(front({{1, 2}, {2, 1}}, {3, 1}), 5, w);
  EXPECT_EQ(w, std::vector<double>({untouched, 6, untouched, 6}));

  w.assign(3, untouched);
  nsga2::assign_worths(front({{4, 4}}, {2}), 0, w);
  EXPECT_EQ(w, std::vector<double>({untouched, untouched, 1}));
}

TEST(Nsga2Worth, InnerRecordsShareByRawDistance)
{
  // Middle record: 3 - 0 on objective 0 and 3 - 0 on objective 1.
  std::vector<double> w(6, untouched);
  nsga2::assign_worths(front({{0, 3}, {1, 1}, {3, 0}}, {5, 0, 2}), 2, w);
  EXPECT_DOUBLE_EQ(w[0], 2 + 6.0 / 7);
  EXPECT_EQ(w[5], 3);
  EXPECT_EQ(w[2], 3);
  EXPECT_EQ(w[1], untouched);
  EXPECT_EQ(w[3], untouched);

  // Four records on a line: each inner record's neighbours are 6 apart in
  // raw units on each objective, so both have 12, the largest finite one.
  w.assign(4, untouched);
  nsga2::assign_worths(front({{0, 10}, {4, 6}, {6, 4}, {10, 0}}, {0, 1, 2, 3}), 1, w);
  EXPECT_DOUBLE_EQ(w[1], 1 + 12.0 / 13);
  EXPECT_DOUBLE_EQ(w[2], 1 + 12.0 / 13);
}

TEST(Nsga2Worth, EqualValuesKeepFrontOrderForTheBoundaries)
{
  // One objective, all equal: the first record is the lowest, the last the
  // highest; the middle one's gap is 0, so its worth is the rank itself.
  std::vector<double> w(3, untouched);
  nsga2::assign_worths(front({{1}, {1}, {1}}, {2, 0, 1}), 4, w);
  EXPECT_EQ(w, std::vector<double>({4, 5, 5}));
}

TEST(Nsga2Worth, RefusalsWriteNothing)
{
  std::vector<double> w(3, untouched);
  EXPECT_THROW(nsga2::assign_worths(front({{1, 2}, {2, 1}}, {0, 3}), 1, w), std::logic_error);
  EXPECT_THROW(nsga2::assign_worths(front({{1, 2}, {2}}, {0, 1}), 1, w), std::logic_error);
  nsga2::assign_worths({}, 1, w);
  EXPECT_EQ(w, std::vector<double>(3, untouched));
}

TEST(SpreadWorth, CalcDistance)
{
  EXPECT_EQ(nsga2a::calc_distance({0, 0}, {4, 9}), 5);
  EXPECT_EQ(nsga2a::calc_distance({4, 9}, {0, 0}), 5);
  EXPECT_EQ(nsga2a::calc_distance({}, {1}), 0);
  EXPECT_THROW(nsga2a::calc_distance({1, 2}, {1}), std::logic_error);
}

TEST(SpreadWorth, RecordExtremeEverywhere)
{
  for (auto assign : {&nsga2a::assign_worths, &nsga2a::assign_worths2})
  {
    std::vector<double> w(2, untouched);
    EXPECT_EQ(assign(front({{3, 3, 3}}, {1}), 5, w), 4u);
    EXPECT_EQ(w, std::vector<double>({untouched, 5}));
  }
}

// A(10, 0) and B(0, 10) are the extremes; C, D and E are identical. Taking
// out B (position 1) moves E there, taking out A moves D to position 0: the
// walk sees D, E, C. All three tie on every distance, so the tie rules
// alone decide: the first pick is the first position (D); D's removal moves
// C into its place, and the distance form then takes the last position (E),
// the gap form the first (C).
struct SpreadCase
{
  const char* name;
  unsigned (*assign)(std::vector<FitnessInfo>, unsigned, std::vector<double>&);
  std::vector<double> worths;  // by index A, B, C, D, E
};

const std::vector<std::vector<double> > spreadValues = {{10, 0}, {0, 10}, {5, 5}, {5, 5}, {5, 5}};

TEST(SpreadWorth, SwapWithLastRemovalAndTieRules)
{
  const SpreadCase cases[] = {
      {"distance", &nsga2a::assign_worths, {10, 10, 7, 9, 8}},
      {"gaps", &nsga2a::assign_worths2, {10, 10, 8, 9, 7}},
  };
  for (const SpreadCase& c : cases)
  {
    std::vector<double> w(6, untouched);
    EXPECT_EQ(c.assign(front(spreadValues, {0, 1, 2, 3, 4}), 10, w), 6u) << c.name;
    std::vector<double> expected = c.worths;
    expected.push_back(untouched);
    EXPECT_EQ(w, expected) << c.name;
  }
}

TEST(SpreadWorth, FarthestRecordFirst)
{
  // After the extremes (0, 10) and (10, 0): P(9, 1) is 2 from the nearer,
  // Q(5, 5) about 4.47, R(2, 8) about 2.83. Q goes first; both others are
  // farther from Q than from their extreme, so R, then P.
  std::vector<double> w(5, untouched);
  EXPECT_EQ(nsga2a::assign_worths(front({{0, 10}, {9, 1}, {5, 5}, {2, 8}, {10, 0}}, {0, 1, 2, 3, 4}),
                                  20, w),
            16u);
  EXPECT_EQ(w, std::vector<double>({20, 17, 19, 18, 20}));
}

TEST(SpreadWorth, GapsLeadOverTakenRecords)
{
  // Gaps to the extremes (0, 10) and (10, 0): P(9, 1): 9 and 1, score 10;
  // Q(4, 6): 4 and 6, score 10; R(1, 2): 1 and 2, score 3. P and Q tie: P,
  // the first. Against P, Q's lead on objective 1 drops to 5 (score 9) and
  // R's to 1 (score 2): Q, then R.
  std::vector<double> w(5, untouched);
  EXPECT_EQ(nsga2a::assign_worths2(front({{0, 10}, {9, 1}, {4, 6}, {1, 2}, {10, 0}}, {0, 1, 2, 3, 4}),
                                   20, w),
            16u);
  EXPECT_EQ(w, std::vector<double>({20, 19, 18, 17, 20}));
}

TEST(SpreadWorth, RefusalsWriteNothing)
{
  for (auto assign : {&nsga2a::assign_worths, &nsga2a::assign_worths2})
  {
    std::vector<double> w(6, untouched);
    // Three records counted down over need a rank of at least 4.
    EXPECT_THROW(assign(front(spreadValues, {0, 1, 2, 3, 4}), 3, w), std::logic_error);
    EXPECT_THROW(assign(front({{1, 1}}, {0}), 0, w), std::logic_error);
    EXPECT_THROW(assign(front({{1, 1}, {2, 2}}, {0, 6}), 5, w), std::logic_error);
    EXPECT_THROW(assign(front({{1, 1}, {2}}, {0, 1}), 5, w), std::logic_error);
    EXPECT_EQ(w, std::vector<double>(6, untouched));
    EXPECT_EQ(assign(front(spreadValues, {0, 1, 2, 3, 4}), 4, w), 0u);
    EXPECT_EQ(assign({}, 3, w), 2u);
  }
}
}  // namespace
