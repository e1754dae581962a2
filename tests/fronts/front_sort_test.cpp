// Front sorting: the three paths on small cases with known fronts, the tie
// rules, the refusals, and the general path against a step-by-step
// transcription of its definition on random records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "front_sort_reference.h"
#include "vyFrontSorter.h"

namespace
{
using detail::FitnessInfo;
typedef std::vector<std::vector<FitnessInfo> > Fronts;
typedef std::vector<std::vector<unsigned> > IndexFronts;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

std::vector<FitnessInfo> records(const std::vector<std::vector<double> >& values)
{
  std::vector<FitnessInfo> out;
  for (std::size_t i = 0; i < values.size(); ++i)
    out.emplace_back(values[i], static_cast<unsigned>(i));
  return out;
}

IndexFronts indices(const Fronts& fronts)
{
  IndexFronts out;
  for (const auto& f : fronts)
  {
    out.emplace_back();
    for (const FitnessInfo& r : f)
      out.back().push_back(r.index);
  }
  return out;
}

IndexFronts sortedWithin(IndexFronts fronts)
{
  for (auto& f : fronts)
    std::sort(f.begin(), f.end());
  return fronts;
}

// The general path's steps as written: every ordered pair, two dominance
// calls, lists looked up by position; records left on a dominance cycle go
// into one last front.
IndexFronts transcription(const std::vector<FitnessInfo>& r, double tol)
{
  const std::size_t n = r.size();
  std::vector<std::vector<std::size_t> > dominated(n);
  std::vector<long> count(n, 0);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
    {
      if (detail::dominates(r[i], r[j], tol))
        dominated[i].push_back(j);
      else if (detail::dominates(r[j], r[i], tol))
        ++count[i];
    }
  std::vector<std::vector<std::size_t> > fronts(1);
  for (std::size_t i = 0; i < n; ++i)
    if (count[i] == 0)
      fronts[0].push_back(i);
  while (!fronts.back().empty())
  {
    const std::vector<std::size_t> previous = fronts.back();
    fronts.emplace_back();
    for (std::size_t p : previous)
      for (std::size_t j : dominated[p])
        if (--count[j] == 0)
          fronts.back().push_back(j);
  }
  fronts.pop_back();
  IndexFronts out;
  std::vector<bool> placed(n, false);
  for (const auto& f : fronts)
  {
    out.emplace_back();
    for (std::size_t p : f)
    {
      out.back().push_back(r[p].index);
      placed[p] = true;
    }
  }
  if (std::count(placed.begin(), placed.end(), false) > 0)
  {
    out.emplace_back();
    for (std::size_t p = 0; p < n; ++p)
      if (!placed[p])
        out.back().push_back(r[p].index);
  }
  return out;
}

IndexFronts sortFronts(std::vector<FitnessInfo> r, double tol)
{
  Fronts fronts;
  detail::front_sorter_impl(r, fronts, tol);
  return indices(fronts);
}

struct SortCase
{
  const char* name;
  std::vector<std::vector<double> > values;
  double tolerance;
  IndexFronts expected;  // by index = input position, in front order
};

// A case prints as its name (gtest would otherwise dump its bytes).
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

// Each row pins one rule of one path.
const SortCase sortCases[] = {
    // One objective: equal values share a front.
    {"OneObjectiveEqualValues", {{3}, {3}, {2}}, 1e-9, {{0, 1}, {2}}},
    // Largest first; a tie keeps input order.
    {"OneObjectiveOrder", {{1}, {5}, {1}, {7}}, 0, {{3}, {1}, {0, 2}}},
    {"TwoObjectivesExample", {{2, 1}, {1, 2}, {0, 0}}, 1e-9, {{0, 1}, {2}}},
    // An exact tie on objective 0: the dominated record is not in its
    // dominator's front.
    {"TwoObjectivesTieOnFirst", {{1, 1}, {1, 2}}, 1e-9, {{1}, {0}}},
    // Identical records go to successive fronts on this path.
    {"TwoObjectivesIdentical", {{1, 1}, {1, 1}, {2, 0}}, 1e-9, {{2, 0}, {1}}},
    // Within the tolerance on objective 1: (3, 1.05) is no improvement on
    // (4, 1), so it goes behind it.
    {"TwoObjectivesWithinTolerance", {{3, 1.05}, {4, 1}}, 0.1, {{1}, {0}}},
    // Two staircases and a point dominated by all.
    {"TwoObjectivesLayers", {{0, 0}, {3, 1}, {1, 3}, {2, 2}, {2, 0.5}, {0.5, 2}, {4, 4}},
     0, {{6}, {1, 3, 2}, {4, 5}, {0}}},
    {"ThreeObjectivesNoneDominates", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 1e-9, {{0, 1, 2}}},
    // Identical records share a front on the general path.
    {"ThreeObjectivesIdentical", {{1, 1, 1}, {1, 1, 1}, {0, 0, 0}}, 1e-9, {{0, 1}, {2}}},
    // A chain, given worst first.
    {"ThreeObjectivesChain", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, 0, {{2}, {1}, {0}}},
    // Four objectives; later fronts list records in the order their last
    // dominator releases them.
    {"FourObjectives", {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 2, 2, 2}, {0, 1, 0, 0}}, 0,
     {{2}, {1, 3}, {0}}},
    // Within a tolerance of 1 each record dominates the next around a
    // cycle, so none has a count of zero: they form one last front instead
    // of being dropped, with the record below all of them.
    {"ThreeObjectivesToleranceCycle", {{1, 0.5, 0}, {0, 1, 0.5}, {0.5, 0, 1}, {-5, -5, -5}}, 1,
     {{0, 1, 2, 3}}},
    // Records with no values: nothing dominates, one front.
    {"NoObjectives", {{}, {}}, 0, {{0, 1}}},
};

class SortTable : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortTable, Fronts)
{
  const SortCase& c = GetParam();
  EXPECT_EQ(sortFronts(records(c.values), c.tolerance), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, SortTable, ::testing::ValuesIn(sortCases),
                         [](const ::testing::TestParamInfo<SortCase>& i) { return std::string(i.param.name); });

TEST(FrontSorter, EmptyRecordsGiveNoFronts)
{
  typedef void (*Path)(std::vector<FitnessInfo>&, Fronts&, double);
  for (Path path : {&detail::front_sorter_impl, &detail::one_objective, &detail::two_objectives,
                    &detail::m_objectives})
  {
    std::vector<FitnessInfo> none;
    Fronts fronts(2, std::vector<FitnessInfo>(1));
    path(none, fronts, 0);
    EXPECT_TRUE(fronts.empty());
  }
}

TEST(FrontSorter, PathsSortOrKeepTheRecords)
{
  std::vector<FitnessInfo> r = records({{1, 0}, {3, 0}, {2, 0}});
  Fronts fronts;
  detail::front_sorter_impl(r, fronts, 0);
  EXPECT_EQ(r[0].index, 1u);
  EXPECT_EQ(r[2].index, 0u);

  r = records({{1, 0, 0}, {3, 0, 0}, {2, 0, 0}});
  detail::front_sorter_impl(r, fronts, 0);
  EXPECT_EQ(r[0].index, 0u);
  EXPECT_EQ(r[2].index, 2u);
}

TEST(FrontSorter, MixedValueCountsThrowAndChangeNothing)
{
  for (auto values : {std::vector<std::vector<double> >{{1}, {2, 3}},
                      std::vector<std::vector<double> >{{1, 2}, {2, 3}, {4}},
                      std::vector<std::vector<double> >{{1, 2, 3}, {2, 3}}})
  {
    std::vector<FitnessInfo> r = records(values);
    Fronts fronts(1, std::vector<FitnessInfo>(1, FitnessInfo({9}, 9)));
    EXPECT_THROW(detail::front_sorter_impl(r, fronts, 0), std::logic_error);
    EXPECT_EQ(indices(fronts), IndexFronts({{9}}));
    EXPECT_EQ(r[0].values, values[0]);
  }
}

// The general path finds its lists by position: indices that are not
// positions give the same fronts and read nothing out of range.
TEST(FrontSorter, GeneralPathIndicesNeedNotBePositions)
{
  std::vector<FitnessInfo> r = records({{0, 0, 0}, {2, 2, 2}, {1, 1, 1}});
  for (FitnessInfo& x : r)
    x.index = 100 + 7 * x.index;
  EXPECT_EQ(sortFronts(r, 0), IndexFronts({{107}, {114}, {100}}));
}

struct DomCase
{
  const char* name;
  std::vector<double> a, b;
  double tolerance;
  bool aDominatesB;
};

void PrintTo(const DomCase& c, std::ostream* os) { *os << c.name; }

const DomCase domCases[] = {
    {"BetterSomewhereWorseNowhere", {2, 1}, {1, 1}, 1e-9, true},
    {"WorseSomewhere", {2, 0}, {1, 1}, 1e-9, false},
    {"Identical", {1, 1}, {1, 1}, 1e-9, false},
    // A difference below the tolerance is skipped, one equal to it is not.
    {"BelowTolerance", {1.05, 1}, {1, 1}, 0.1, false},
    {"EqualToTolerance", {1.5, 1}, {1, 1}, 0.5, true},
    {"WorseWithinTolerance", {2, 0.95}, {1, 1}, 0.1, true},
    // Without a tolerance equal values are still no difference.
    {"IdenticalToleranceZero", {1, 2, 3}, {1, 2, 3}, 0, false},
    {"IdenticalNegativeTolerance", {1, 2, 3}, {1, 2, 3}, -1, false},
    {"BetterToleranceZero", {1, 2, 4}, {1, 2, 3}, 0, true},
    // Equal infinities are no difference either (their difference is NaN).
    {"EqualInfinities", {inf, 1}, {inf, 1}, 1e-9, false},
    {"InfinityAbove", {inf, 1}, {5, 1}, 1e-9, true},
    // A NaN counts as better for either side.
    {"NaNCountsAsBetter", {nan, 1}, {0, 1}, 1e-9, true},
    {"NaNDoesNotHideWorse", {nan, 0}, {0, 1}, 1e-9, false},
};

class DominanceTable : public ::testing::TestWithParam<DomCase> {};

TEST_P(DominanceTable, Dominates)
{
  const DomCase& c = GetParam();
  EXPECT_EQ(detail::dominates(FitnessInfo(c.a, 0), FitnessInfo(c.b, 1), c.tolerance), c.aDominatesB);
}

INSTANTIATE_TEST_SUITE_P(Rules, DominanceTable, ::testing::ValuesIn(domCases),
                         [](const ::testing::TestParamInfo<DomCase>& i) { return std::string(i.param.name); });

// Values drawn from a coarse grid, so exact duplicates and differences at
// and near a tolerance of 0.25 are common, with the odd NaN and infinity.
std::vector<FitnessInfo> randomRecords(std::mt19937& gen, std::size_t n, std::size_t m, bool specials)
{
  std::uniform_int_distribution<int> grid(0, 8), special(0, 40);
  std::vector<FitnessInfo> r;
  for (std::size_t i = 0; i < n; ++i)
  {
    std::vector<double> v(m);
    for (double& x : v)
    {
      x = grid(gen) * 0.25 + (grid(gen) == 0 ? 1e-12 : 0.0);
      const int s = specials ? special(gen) : 99;
      if (s == 0)
        x = nan;
      else if (s == 1)
        x = inf;
    }
    if (i > 0 && grid(gen) == 0)
      v = r[gen() % i].values;  // a duplicate
    r.emplace_back(v, static_cast<unsigned>(i));
  }
  return r;
}

TEST(FrontSorter, GeneralPathMatchesTheTranscription)
{
  std::mt19937 gen(16);
  for (std::size_t m : {3, 4, 6})
    for (double tol : {0.0, 1e-9, 0.25, 0.3})
      for (int round = 0; round < 6; ++round)
      {
        // Sizes across the pair blocks' edge.
        const std::size_t n = round < 4 ? 1 + gen() % 60 : 520 + gen() % 180;
        const std::vector<FitnessInfo> r = randomRecords(gen, n, m, round % 2 == 1);
        std::vector<FitnessInfo> copy(r);
        Fronts fronts;
        detail::m_objectives(copy, fronts, tol);
        ASSERT_EQ(indices(fronts), transcription(r, tol)) << "m " << m << " tol " << tol << " n " << n;
      }
}

// On distinct values without a tolerance every path gives the textbook
// fronts, as the plain sort computes them.
TEST(FrontSorter, PathsMatchThePlainSort)
{
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(0, 1);
  for (std::size_t m : {1, 2, 3, 5})
    for (std::size_t n : {1, 2, 17, 300})
    {
      std::vector<double> flat(n * m);
      std::vector<FitnessInfo> r;
      for (std::size_t i = 0; i < n; ++i)
      {
        std::vector<double> v(m);
        for (std::size_t o = 0; o < m; ++o)
          flat[i * m + o] = v[o] = u(gen);
        r.emplace_back(v, static_cast<unsigned>(i));
      }
      EXPECT_EQ(sortedWithin(sortFronts(r, 0)), referenceFronts(flat, n, m)) << "m " << m << " n " << n;
    }
}

// Near-ties on the two-objective path: whatever the order, every record is
// placed once and no front holds a record dominated beyond the tolerance by
// another of the same front.
TEST(FrontSorter, TwoObjectivesNearTiesPlaceEveryRecordOnce)
{
  std::mt19937 gen(3);
  for (double tol : {0.0, 0.25, 0.3})
    for (int round = 0; round < 20; ++round)
    {
      const std::vector<FitnessInfo> r = randomRecords(gen, 1 + gen() % 200, 2, round % 2 == 1);
      IndexFronts fronts = sortFronts(r, tol);
      std::vector<unsigned> all;
      for (const auto& f : fronts)
      {
        EXPECT_FALSE(f.empty());
        all.insert(all.end(), f.begin(), f.end());
        if (tol == 0 && round % 2 == 0)
          for (unsigned a : f)
            for (unsigned b : f)
            {
              EXPECT_FALSE(detail::dominates(r[a], r[b], 0));
            }
      }
      std::sort(all.begin(), all.end());
      ASSERT_EQ(all.size(), r.size());
      for (std::size_t i = 0; i < all.size(); ++i)
        ASSERT_EQ(all[i], i);
    }
}
}  // namespace
