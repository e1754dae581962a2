#include "vyFrontSorter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "vyNanLast.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
    const vyNanLast<std::greater<> > before;
    for (unsigned k = 0; k < keys; ++k)
    {
      if (before(a.values[k], b.values[k]))
        return true;
      if (before(b.values[k], a.values[k]))
        return false;
    }
    return false;
  }
};

// Dominance between record i and the records of one word of positions (64
// of them), both directions at once, from a column-wise copy of the values.
// Per objective, "larger" means larger by at least the tolerance (when it is
// positive; otherwise simply larger), so values that are equal or closer
// than the tolerance count for neither side; a NaN on either side counts as
// larger for both. i dominates j when j is larger nowhere and i is larger
// (or NaN) somewhere; the same with the roles swapped. These are the rules
// of dominates(), computed without a branch.
class PairWords
{
public:
  PairWords(const std::vector<double>& cols, std::size_t n, std::size_t m, double tolerance)
    : cols(cols.data()), n(n), m(m), tol(tolerance), byTolerance(tolerance > 0)
#ifdef __SSE2__
      , rowValues(2 * m)
#endif
  {
  }

  // Bit k of `iDom` (`jDom`): i dominates j (j dominates i), j = j0 + k,
  // for k < len (len <= 64).
  void row(std::size_t i, std::size_t j0, std::size_t len, std::uint64_t& iDom, std::uint64_t& jDom)
  {
    iDom = jDom = 0;
    std::size_t k = 0;
#ifdef __SSE2__
    const __m128d t = _mm_set1_pd(tol);
    if (i != rowOf)
    {
      for (std::size_t o = 0; o < m; ++o)
        rowValues[2 * o] = rowValues[2 * o + 1] = cols[o * n + i];
      rowOf = i;
    }
    for (; k + 2 <= len; k += 2)
    {
      __m128d gt = _mm_setzero_pd(), lt = gt, un = gt;
      for (std::size_t o = 0; o < m; ++o)
      {
        const __m128d a = _mm_loadu_pd(&rowValues[2 * o]);
        const __m128d b = _mm_loadu_pd(cols + o * n + j0 + k);
        if (byTolerance)
        {
          gt = _mm_or_pd(gt, _mm_cmpge_pd(_mm_sub_pd(a, b), t));
          lt = _mm_or_pd(lt, _mm_cmpge_pd(_mm_sub_pd(b, a), t));
        }
        else
        {
          gt = _mm_or_pd(gt, _mm_cmpgt_pd(a, b));
          lt = _mm_or_pd(lt, _mm_cmplt_pd(a, b));
        }
        un = _mm_or_pd(un, _mm_cmpunord_pd(a, b));
      }
      const std::uint64_t g = _mm_movemask_pd(gt), l = _mm_movemask_pd(lt), u = _mm_movemask_pd(un);
      iDom |= (~l & (g | u) & 3) << k;
      jDom |= (~g & (l | u) & 3) << k;
    }
#endif
    for (; k < len; ++k)
    {
      bool g = false, l = false, u = false;
      for (std::size_t o = 0; o < m; ++o)
      {
        const double* c = cols + o * n;
        const double a = c[i], b = c[j0 + k];
        g |= byTolerance ? a - b >= tol : a > b;
        l |= byTolerance ? b - a >= tol : b > a;
        u |= std::isnan(a) || std::isnan(b);
      }
      iDom |= std::uint64_t(!l && (g || u)) << k;
      jDom |= std::uint64_t(!g && (l || u)) << k;
    }
  }

private:
  const double* cols;
  std::size_t n, m;
  double tol;
  bool byTolerance;
#ifdef __SSE2__
  // Record i's values, each twice (both lanes), for the row being done.
  std::vector<double> rowValues;
  std::size_t rowOf = std::size_t(-1);
#endif
};

inline unsigned lowestBit(std::uint64_t w) { return static_cast<unsigned>(__builtin_ctzll(w)); }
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

  // Every unordered pair once, both directions in one pass. Rows go by
  // increasing i, so each dominated list grows in ascending order: first the
  // rows before its own, then itself (a record with a NaN dominates itself),
  // then its own row.
  PairWords pairs(cols, n, m, tolerance);
  std::vector<std::vector<unsigned> > dominated(n);
  std::vector<long> count(n, 0);
  for (std::size_t i = 0; i < n; ++i)
  {
    std::uint64_t iDom, jDom;
    pairs.row(i, i, 1, iDom, jDom);
    if (iDom)
      dominated[i].push_back(static_cast<unsigned>(i));
    for (std::size_t j0 = i + 1; j0 < n; j0 += 64)
    {
      pairs.row(i, j0, std::min<std::size_t>(64, n - j0), iDom, jDom);
      // Pair (i, j): i dominates j, or else j dominates i and counts
      // against i; pair (j, i) the other way round.
      count[i] += __builtin_popcountll(jDom & ~iDom);
      for (std::uint64_t w = iDom; w; w &= w - 1)
        dominated[i].push_back(static_cast<unsigned>(j0 + lowestBit(w)));
      for (std::uint64_t w = jDom; w; w &= w - 1)
        dominated[j0 + lowestBit(w)].push_back(static_cast<unsigned>(i));
      for (std::uint64_t w = iDom & ~jDom; w; w &= w - 1)
        ++count[j0 + lowestBit(w)];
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
