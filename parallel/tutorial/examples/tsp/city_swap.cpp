/*
 * Exchanges the cities at two independently drawn positions, so the route keeps the same cities.
 */
#include "city_swap.h"

#include <utility>

#include "vyRNG.h"

bool CitySwap::operator()(Route& route)
{
  unsigned size = static_cast<unsigned>(route.size());
  unsigned i = vy::rng.random(size);
  unsigned j = vy::rng.random(size);
  if (size > 0)
    std::swap(route[i], route[j]);
  route.invalidate();
  return true;
}
