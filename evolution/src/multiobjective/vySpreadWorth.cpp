/*
 * Ranks the records of one front by greedy spread. Both entry points first let takeExtremes check
 * the input, write the extremes' worths and split the front into taken and remaining records. They
 * then score the remaining records against the taken ones and pass the first pick to walk, which
 * counts worths down. Their callbacks capture the front and its per-record state by reference, so
 * they see both shrink in step.
 */
#include "vySpreadWorth.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "vyFrontSorter.h"
#include "vyNSGA2Worth.h"

namespace nsga2a
{
namespace
{
using detail::FitnessInfo;

const double inf = std::numeric_limits<double>::infinity();

// Checks the call, writes `rank` for the extremes, takes them out of the
// front and returns the selected set (one copy per objective).
std::vector<FitnessInfo> takeExtremes(std::vector<FitnessInfo>& front, unsigned rank,
                                      std::vector<double>& worths, const char* who)
{
  detail::checkSameValueCount(front, who);
  detail::checkIndices(front, worths.size(), who);
  const std::size_t m = front.empty() ? 0 : front[0].values.size();
  std::vector<std::size_t> extreme(m, 0);
  std::vector<bool> isExtreme(front.size(), false);
  for (std::size_t o = 0; o < m; ++o)
  {
    // Strict comparison keeps the earliest position on ties. One record may win several
    // objectives, which is why distinct ones are counted from flags below.
    for (std::size_t p = 1; p < front.size(); ++p)
      if (front[p].values[o] > front[extreme[o]].values[o])
        extreme[o] = p;
    isExtreme[extreme[o]] = true;
  }
  std::size_t distinct = 0;
  for (bool e : isExtreme)
    distinct += e;
  // With five records and two distinct extremes, three remain: rank 4 gives them 3, 2, 1 and
  // returns 0, while rank 3 would give 2, 1, 0 and wrap the returned value.
  if (rank <= front.size() - distinct)
    throw std::logic_error(std::string(who) + ": rank " + std::to_string(rank) +
                           " is not above the " + std::to_string(front.size() - distinct) +
                           " records it counts down over");

  std::vector<FitnessInfo> selected;
  // Must run before the removal below, because extreme[] holds positions in the intact front.
  // Repeated copies in the set cannot change a minimum taken over it.
  for (std::size_t o = 0; o < m; ++o)
  {
    worths[front[extreme[o]].index] = rank;
    selected.push_back(front[extreme[o]]);
  }
  // Going backwards, every extreme at a higher position has already gone, so the record moved into
  // p is never an extreme still to be removed. A forward pass could move one into a place already
  // visited.
  for (std::size_t p = front.size(); p-- > 0;)
    if (isExtreme[p])
    {
      front[p] = front.back();
      front.pop_back();
    }
  return selected;
}

// The walk itself: takes the pick out of the front (the last record, and
// its state, move into its place), gives it the next worth, and lets
// `repick` update the others' state for the record just taken and name the
// next pick, until no record remains. Returns the rank to use next.
template <class State, class Repick>
unsigned walk(std::vector<FitnessInfo>& front, std::vector<State>& state, std::size_t pick,
              std::vector<double>& worths, unsigned next, Repick repick)
{
  // Needs a non-empty front and a state vector of the same length, with state[p] describing
  // front[p].
  for (;;)
  {
    // Copied before its slot is overwritten, since repick still needs its values.
    const FitnessInfo picked = front[pick];
    front[pick] = front.back();
    front.pop_back();
    state[pick] = state.back();
    state.pop_back();
    worths[picked.index] = next--;
    if (front.empty())
      return next;
    pick = repick(picked);
  }
}
}  // namespace

// From (0,0) to (4,9) this gives 2 + 3 = 5. The square roots make a difference shared among
// objectives count for more than the same total in one: (4,4) is at 4, (8,0) only at about 2.83.
double calc_distance(const std::vector<double>& a, const std::vector<double>& b)
{
  if (b.size() < a.size())
    throw std::logic_error("calc_distance: the second vector has fewer values than the first");
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i)
    sum += std::sqrt(std::fabs(a[i] - b[i]));
  return sum;
}

unsigned assign_worths(std::vector<FitnessInfo> front, unsigned rank, std::vector<double>& worths)
{
  const std::vector<FitnessInfo> selected = takeExtremes(front, rank, worths, "nsga2a::assign_worths");
  if (front.empty())
    return rank - 1;

  // distance[p] is the smallest distance from front[p] to any taken record, infinite until one has
  // been compared.
  std::vector<double> distance(front.size(), inf);
  std::size_t pick = 0;
  for (std::size_t p = 0; p < front.size(); ++p)
  {
    for (const FitnessInfo& s : selected)
    {
      const double d = calc_distance(front[p].values, s.values);
      if (d < distance[p])
        distance[p] = d;
    }
    if (distance[p] > distance[pick])
      pick = p;
  }
  // Only the record just taken can lower a distance, so one comparison per remaining record keeps
  // the minima current.
  return walk(front, distance, pick, worths, rank - 1, [&](const FitnessInfo& picked) {
    std::size_t last = 0;
    for (std::size_t p = 0; p < front.size(); ++p)
    {
      const double d = calc_distance(front[p].values, picked.values);
      if (d < distance[p])
        distance[p] = d;
      if (distance[p] >= distance[last])
        last = p;
    }
    return last;
  });
}

unsigned assign_worths2(std::vector<FitnessInfo> front, unsigned rank, std::vector<double>& worths)
{
  const std::vector<FitnessInfo> selected = takeExtremes(front, rank, worths, "nsga2a::assign_worths2");
  if (front.empty())
    return rank - 1;

  const std::size_t m = front[0].values.size();
  // gap[p][o] is the smallest positive lead of front[p] on objective o over the taken records.
  std::vector<std::vector<double> > gap(front.size(), std::vector<double>(m, inf));
  const auto lower = [&](std::size_t p, const FitnessInfo& s) {
    for (std::size_t o = 0; o < m; ++o)
    {
      // With value 5 against taken values 3 and 7, only 3 counts and the gap is 2. Equal or larger
      // taken values leave it unchanged.
      const double d = front[p].values[o] - s.values[o];
      if (d > 0 && d < gap[p][o])
        gap[p][o] = d;
    }
  };
  // A single infinite gap makes the whole sum infinite, so a record leading no taken record on
  // some objective goes ahead of those with finite scores.
  const auto score = [&](std::size_t p) {
    double sum = 0.0;
    for (double g : gap[p])
      sum += g;
    return sum;
  };

  std::size_t pick = 0;
  double best = 0.0;
  for (std::size_t p = 0; p < front.size(); ++p)
  {
    for (const FitnessInfo& s : selected)
      lower(p, s);
    const double sc = score(p);
    if (sc > best)
    {
      best = sc;
      pick = p;
    }
  }
  return walk(front, gap, pick, worths, rank - 1, [&](const FitnessInfo& picked) {
    std::size_t first = 0;
    double top = 0.0;
    for (std::size_t p = 0; p < front.size(); ++p)
    {
      lower(p, picked);
      const double sc = score(p);
      // The first record always seeds top, and the strict comparison then keeps the earliest of
      // equal scores.
      if (p == 0 || sc > top)
      {
        top = sc;
        first = p;
      }
    }
    return first;
  });
}
}  // namespace nsga2a
