#include "vyNSGA2Worth.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "vyFrontSorter.h"
#include "vyNanLast.h"

namespace nsga2
{
bool compare_nodes::operator()(const std::pair<double, unsigned>& a,
                               const std::pair<double, unsigned>& b) const
{
  return vyNanLast<std::less<> >()(a.first, b.first);
}

void assign_worths(const std::vector<detail::FitnessInfo>& front, unsigned rank,
                   std::vector<double>& worths)
{
  detail::checkSameValueCount(front, "nsga2::assign_worths");
  detail::checkIndices(front, worths.size(), "nsga2::assign_worths");
  const std::size_t n = front.size();
  if (n == 0)
    return;
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> distance(n, 0.0);
  std::vector<std::pair<double, unsigned> > nodes(n);
  for (std::size_t o = 0; o < front[0].values.size(); ++o)
  {
    for (std::size_t p = 0; p < n; ++p)
      nodes[p] = std::make_pair(front[p].values[o], static_cast<unsigned>(p));
    std::stable_sort(nodes.begin(), nodes.end(), compare_nodes());
    // For sorted values 1, 4, 9 the middle record gains 9 - 1 = 8. Fronts of one or two records
    // skip this loop.
    for (std::size_t s = 1; s + 1 < n; ++s)
      distance[nodes[s].second] += nodes[s + 1].first - nodes[s - 1].first;
    distance[nodes[0].second] += inf;
    distance[nodes[n - 1].second] += inf;
  }
  double largest = 0.0;
  for (double d : distance)
    if (d != inf && d > largest)
      largest = d;
  // The added 1 avoids dividing by zero when no finite distance is positive. With rank 2 and
  // finite distances 8 and 3, the worths are 2 + 8/9 and 2 + 3/9.
  for (std::size_t p = 0; p < n; ++p)
    worths[front[p].index] = distance[p] == inf ? rank + 1.0 : rank + distance[p] / (largest + 1.0);
}
}  // namespace nsga2

namespace detail
{
void checkIndices(const std::vector<FitnessInfo>& records, std::size_t size, const char* who)
{
  for (std::size_t p = 0; p < records.size(); ++p)
    if (records[p].index >= size)
      throw std::logic_error(std::string(who) + ": record " + std::to_string(p) + " has index " +
                             std::to_string(records[p].index) + ", the worth vector has " +
                             std::to_string(size) + " entries");
}
}  // namespace detail
