#include "route_init.h"

#include <utility>

#include "node.h"
#include "vyRNG.h"

void RouteInit::operator()(Route& route)
{
  const unsigned n = numNodes;
  route.clear();
  for (unsigned i = 0; i < n; ++i)
    route.push_back(i);
  // Each position swaps with one drawn over the whole route (not a
  // Fisher-Yates shuffle): runs from one seed depend on this exact order.
  for (unsigned j = 0; j < n; ++j)
  {
    unsigned k = vy::rng.random(n);
    std::swap(route[j], route[k]);
  }
}
