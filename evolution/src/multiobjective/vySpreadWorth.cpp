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
    for (std::size_t p = 1; p < front.size(); ++p)
      if (front[p].values[o] > front[extreme[o]].values[o])
        extreme[o] = p;
    isExtreme[extreme[o]] = true;
  }
  std::size_t distinct = 0;
  for (bool e : isExtreme)
    distinct += e;
  if (rank <= front.size() - distinct)
    throw std::logic_error(std::string(who) + ": rank " + std::to_string(rank) +
                           " is not above the " + std::to_string(front.size() - distinct) +
                           " records it counts down over");

  std::vector<FitnessInfo> selected;
  for (std::size_t o = 0; o < m; ++o)
  {
    worths[front[extreme[o]].index] = rank;
    selected.push_back(front[extreme[o]]);
  }
  for (std::size_t p = front.size(); p-- > 0;)
    if (isExtreme[p])
    {
      front[p] = front.back();
      front.pop_back();
    }
  return selected;
}

// Moves the front's last record (and its score) into position p.
template <class Score>
void removeAt(std::vector<FitnessInfo>& front, std::vector<Score>& score, std::size_t p)
{
  front[p] = front.back();
  front.pop_back();
  score[p] = score.back();
  score.pop_back();
}
}  // namespace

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
  unsigned next = rank - 1;
  if (front.empty())
    return next;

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
  for (;;)
  {
    const FitnessInfo picked = front[pick];
    removeAt(front, distance, pick);
    worths[picked.index] = next--;
    if (front.empty())
      return next;
    pick = 0;
    for (std::size_t p = 0; p < front.size(); ++p)
    {
      const double d = calc_distance(front[p].values, picked.values);
      if (d < distance[p])
        distance[p] = d;
      if (distance[p] >= distance[pick])
        pick = p;
    }
  }
}

unsigned assign_worths2(std::vector<FitnessInfo> front, unsigned rank, std::vector<double>& worths)
{
  const std::vector<FitnessInfo> selected = takeExtremes(front, rank, worths, "nsga2a::assign_worths2");
  unsigned next = rank - 1;
  if (front.empty())
    return next;

  const std::size_t m = front[0].values.size();
  std::vector<std::vector<double> > gap(front.size(), std::vector<double>(m, inf));
  const auto lower = [&](std::size_t p, const FitnessInfo& s) {
    for (std::size_t o = 0; o < m; ++o)
    {
      const double d = front[p].values[o] - s.values[o];
      if (d > 0 && d < gap[p][o])
        gap[p][o] = d;
    }
  };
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
  for (;;)
  {
    const FitnessInfo picked = front[pick];
    removeAt(front, gap, pick);
    worths[picked.index] = next--;
    if (front.empty())
      return next;
    pick = 0;
    best = 0.0;
    for (std::size_t p = 0; p < front.size(); ++p)
    {
      lower(p, picked);
      const double sc = score(p);
      if (p == 0 || sc > best)
      {
        best = sc;
        pick = p;
      }
    }
  }
}
}  // namespace nsga2a
