#include "vyFrontSorter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace detail
{
namespace
{
// Exact keys, largest first, NaN after every number: a strict weak ordering,
// and an order that sorting with CompareOn on the same keys allows. Objective
// 1 breaks exact ties on objective 0, so a record never follows into the
// front of a record that dominates it only through that tie.
struct ExactDescending
{
  unsigned keys;

  bool operator()(const FitnessInfo& a, const FitnessInfo& b) const
  {
    for (unsigned k = 0; k < keys; ++k)
    {
      const double x = a.values[k], y = b.values[k];
      const bool xNan = std::isnan(x), yNan = std::isnan(y);
      if (xNan != yNan)
        return yNan;
      if (!xNan && x != y)
        return x > y;
    }
    return false;
  }
};

// Outcome of comparing records i and j on every objective at once, one bit
// each: i larger somewhere, j larger somewhere, a NaN somewhere. Values that
// are equal or closer than the tolerance set none.
enum : unsigned char { iLarger = 1, jLarger = 2, unordered = 4 };

inline bool firstDominates(unsigned char f) { return !(f & jLarger) && (f & (iLarger | unordered)); }
inline bool secondDominates(unsigned char f) { return !(f & iLarger) && (f & (jLarger | unordered)); }

// Rows of the pair matrix are done a block of columns at a time: the flag
// pass over the column-wise values is branch-free and vectorises.
const std::size_t pairBlock = 512;

void flagBlock(const double* cols, std::size_t n, std::size_t m, std::size_t i, std::size_t j0,
               std::size_t len, double tolerance, unsigned char* flags)
{
  std::fill(flags, flags + len, 0);
  for (std::size_t o = 0; o < m; ++o)
  {
    const double* c = cols + o * n;
    const double a = c[i];
    const double* b = c + j0;
    for (std::size_t k = 0; k < len; ++k)
    {
      const unsigned char gt = a > b[k];
      const unsigned char lt = b[k] > a;
      const unsigned char keep = !(std::fabs(a - b[k]) < tolerance) & !(a == b[k]);
      flags[k] |= static_cast<unsigned char>(-keep) & (gt | (lt << 1) | ((1 ^ (gt | lt)) << 2));
    }
  }
}
}  // namespace

bool CompareOn::operator()(const FitnessInfo& a, const FitnessInfo& b) const
{
  const double x = a.values[dimension], y = b.values[dimension];
  return x > y && std::fabs(x - y) > tolerance;
}

bool dominates(const FitnessInfo& a, const FitnessInfo& b, double tolerance)
{
  bool better = false;
  const std::size_t m = a.values.size();
  if (b.values.size() < m)
    throw std::logic_error("dominates: the second record has fewer values than the first");
  for (std::size_t i = 0; i < m; ++i)
  {
    const double x = a.values[i], y = b.values[i];
    if (std::fabs(x - y) < tolerance || x == y)
      continue;
    if (y > x)
      return false;
    better = true;
  }
  return better;
}

void checkSameValueCount(const std::vector<FitnessInfo>& records, const char* who)
{
  for (std::size_t i = 1; i < records.size(); ++i)
    if (records[i].values.size() != records[0].values.size())
      throw std::logic_error(std::string(who) + ": record " + std::to_string(i) + " has " +
                             std::to_string(records[i].values.size()) + " values, record 0 has " +
                             std::to_string(records[0].values.size()));
}

void one_objective(std::vector<FitnessInfo>& records,
                   std::vector<std::vector<FitnessInfo> >& fronts, double)
{
  checkSameValueCount(records, "one_objective");
  if (!records.empty() && records[0].values.size() != 1)
    throw std::logic_error("one_objective: the records do not have one value");
  std::stable_sort(records.begin(), records.end(), ExactDescending{1});
  fronts.clear();
  for (std::size_t k = 0; k < records.size(); ++k)
  {
    if (k == 0 || records[k - 1].values[0] > records[k].values[0])
      fronts.emplace_back();
    fronts.back().push_back(records[k]);
  }
}

void two_objectives(std::vector<FitnessInfo>& records,
                    std::vector<std::vector<FitnessInfo> >& fronts, double tolerance)
{
  checkSameValueCount(records, "two_objectives");
  if (!records.empty() && records[0].values.size() != 2)
    throw std::logic_error("two_objectives: the records do not have two values");
  std::stable_sort(records.begin(), records.end(), ExactDescending{2});
  fronts.clear();
  const CompareOn before(1, tolerance);
  // Each front's most recently placed record; their second values fall
  // front by front (up to the tolerance), which the bisection relies on. On
  // near-ties it may not, and the bisection then still ends inside.
  std::vector<const FitnessInfo*> leaders;
  for (const FitnessInfo& r : records)
  {
    std::size_t lo = 0, hi = leaders.size();
    while (lo < hi)
    {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (before(r, *leaders[mid]))
        hi = mid;
      else
        lo = mid + 1;
    }
    if (lo == leaders.size())
    {
      leaders.push_back(&r);
      fronts.emplace_back(1, r);
    }
    else
    {
      leaders[lo] = &r;
      fronts[lo].push_back(r);
    }
  }
}

void m_objectives(std::vector<FitnessInfo>& records,
                  std::vector<std::vector<FitnessInfo> >& fronts, double tolerance)
{
  checkSameValueCount(records, "m_objectives");
  fronts.clear();
  const std::size_t n = records.size();
  if (n == 0)
    return;
  const std::size_t m = records[0].values.size();

  std::vector<double> cols(m * n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t o = 0; o < m; ++o)
      cols[o * n + i] = records[i].values[o];

  // Every unordered pair once, both directions from one flag. Rows go by
  // increasing i, so each dominated list grows in ascending order: first the
  // rows before its own, then itself (a record with a NaN dominates itself),
  // then its own row.
  std::vector<std::vector<unsigned> > dominated(n);
  std::vector<long> count(n, 0);
  std::vector<unsigned char> flags(pairBlock);
  for (std::size_t i = 0; i < n; ++i)
  {
    flagBlock(cols.data(), n, m, i, i, 1, tolerance, flags.data());
    if (firstDominates(flags[0]))
      dominated[i].push_back(static_cast<unsigned>(i));
    for (std::size_t j0 = i + 1; j0 < n; j0 += pairBlock)
    {
      const std::size_t len = std::min(pairBlock, n - j0);
      flagBlock(cols.data(), n, m, i, j0, len, tolerance, flags.data());
      for (std::size_t k = 0; k < len; ++k)
      {
        const unsigned char f = flags[k];
        if (!f)
          continue;
        const std::size_t j = j0 + k;
        const bool ij = firstDominates(f), ji = secondDominates(f);
        if (ij)
          dominated[i].push_back(static_cast<unsigned>(j));
        else if (ji)
          ++count[i];
        if (ji)
          dominated[j].push_back(static_cast<unsigned>(i));
        else if (ij)
          ++count[j];
      }
    }
  }

  // Fronts by positions; a count may go below zero where two records both
  // dominate each other (a NaN), and only the step from one to zero places.
  std::vector<bool> placed(n, false);
  std::size_t placedCount = 0;
  std::vector<unsigned> current, next;
  for (std::size_t p = 0; p < n; ++p)
    if (count[p] == 0)
      current.push_back(static_cast<unsigned>(p));
  while (!current.empty())
  {
    fronts.emplace_back();
    for (unsigned p : current)
    {
      fronts.back().push_back(records[p]);
      placed[p] = true;
    }
    placedCount += current.size();
    next.clear();
    for (unsigned p : current)
      for (unsigned j : dominated[p])
        if (--count[j] == 0)
          next.push_back(j);
    current.swap(next);
  }
  // Within the tolerance (or through NaN) dominance can run in a cycle,
  // whose records and everything they dominate never reach a count of
  // zero. They go into one last front, in position order, rather than be
  // dropped with no worth.
  if (placedCount < n)
  {
    fronts.emplace_back();
    for (std::size_t p = 0; p < n; ++p)
      if (!placed[p])
        fronts.back().push_back(records[p]);
  }
}

void front_sorter_impl(std::vector<FitnessInfo>& records,
                       std::vector<std::vector<FitnessInfo> >& fronts, double tolerance)
{
  if (records.empty())
  {
    fronts.clear();
    return;
  }
  checkSameValueCount(records, "front_sorter_impl");
  switch (records[0].values.size())
  {
    case 1:
      one_objective(records, fronts, tolerance);
      break;
    case 2:
      two_objectives(records, fronts, tolerance);
      break;
    default:
      m_objectives(records, fronts, tolerance);
  }
}
}  // namespace detail
