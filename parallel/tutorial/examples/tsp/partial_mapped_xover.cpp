/*
 * Swaps a random stretch between two routes, then has repair turn each back into a permutation.
 * Both fitnesses are invalidated, even if the stretch was empty.
 */
#include "partial_mapped_xover.h"

#include <stdexcept>

bool PartialMappedXover::operator()(Route& route1, Route& route2)
{
  if (route1.size() != route2.size())
    throw std::invalid_argument("PartialMappedXover: routes of different sizes");
  unsigned i1 = vy::rng.random(static_cast<unsigned>(route1.size()));
  unsigned i2 = vy::rng.random(static_cast<unsigned>(route2.size()));
  // The higher draw is the exclusive end, so two equal draws exchange nothing.
  unsigned low = i1 < i2 ? i1 : i2;
  unsigned high = i1 < i2 ? i2 : i1;
  for (unsigned k = low; k < high; ++k)
    std::swap(route1[k], route2[k]);
  repair(route1, low, high);
  repair(route2, low, high);
  route1.invalidate();
  route2.invalidate();
  return true;
}

// When the parents are permutations, a duplicated city has one copy inside the stretch and one
// outside, so the outside copies match the missing cities in number. For 0 1 3 3 4 with stretch
// [1, 3), city 2 is missing and replaces the 3 at position 3.
void PartialMappedXover::repair(Route& route, unsigned low, unsigned high)
{
  const unsigned n = static_cast<unsigned>(route.size());
  std::vector<unsigned> count(n, 0);
  for (unsigned i = 0; i < n; ++i)
    if (route[i] < n)
      ++count[route[i]];

  std::vector<unsigned> missing;
  for (unsigned c = 0; c < n; ++c)
    if (count[c] == 0)
      missing.push_back(c);
  mix(missing);

  // Counts stay as they were: exactly the outside copies of each duplicate
  // are replaced.
  for (unsigned i = 0; i < n && !missing.empty(); ++i)
    if ((i < low || i >= high) && route[i] < n && count[route[i]] > 1)
    {
      route[i] = missing.back();
      missing.pop_back();
    }
}
