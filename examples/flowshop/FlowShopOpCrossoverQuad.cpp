#include "FlowShopOpCrossoverQuad.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "vyRNG.h"

namespace
{
void checkParents(const FlowShop& a, const FlowShop& b)
{
  if (a.size() != b.size() || !isJobOrder(a, a.size()) || !isJobOrder(b, b.size()))
    throw std::invalid_argument(
        "FlowShopOpCrossoverQuad: the parents are not permutations of 0 ... n - 1 of one length");
}
}  // namespace

bool FlowShopOpCrossoverQuad::operator()(FlowShop& a, FlowShop& b)
{
  checkParents(a, b);
  const unsigned n = static_cast<unsigned>(a.size());
  if (n < 4)
    return false;
  unsigned point1, point2;
  do
  {
    point1 = vy::rng.random(n);
    point2 = vy::rng.random(n);
  } while (std::abs(static_cast<long>(point1) - static_cast<long>(point2)) <= 2);

  const FlowShop child1 = generateOffspring(a, b, point1, point2);
  const FlowShop child2 = generateOffspring(b, a, point1, point2);
  if (a.jobOrder() == child1.jobOrder() && b.jobOrder() == child2.jobOrder())
    return false;
  a.value(child1);
  b.value(child2);
  return true;
}

FlowShop FlowShopOpCrossoverQuad::generateOffspring(const FlowShop& first, const FlowShop& second,
                                                    unsigned point1, unsigned point2) const
{
  checkParents(first, second);
  const std::size_t n = first.size();
  if (point1 >= n || point2 >= n)
    throw std::invalid_argument("FlowShopOpCrossoverQuad: a cut point is outside the parents");
  const unsigned lo = std::min(point1, point2), hi = std::max(point1, point2);

  FlowShop child(first);
  std::vector<bool> taken(n, false);
  for (std::size_t k = 0; k <= lo; ++k)
    taken[first[k]] = true;
  for (std::size_t k = hi; k < n; ++k)
    taken[first[k]] = true;
  std::size_t pos = lo + 1;
  for (std::size_t k = 0; k < n && pos < hi; ++k)
    if (!taken[second[k]])
      child[pos++] = second[k];
  return child;
}
