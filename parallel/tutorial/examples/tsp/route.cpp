/*
 * Adds up the edges of the closed tour in unsigned arithmetic, which setNodes keeps from
 * overflowing by bounding the cities' spread.
 */
#include "route.h"

#include <stdexcept>
#include <string>

#include "node.h"

unsigned length(const Route& route)
{
  const unsigned n = numNodes;
  if (route.size() < n)
    throw std::invalid_argument("a route of " + std::to_string(route.size()) +
                                " cities for an instance of " + std::to_string(n));
  unsigned sum = 0;
  // Written as i + 1 < n because n - 1 would wrap for n = 0.
  for (unsigned i = 0; i + 1 < n; ++i)
    sum += distance(route[i], route[i + 1]);
  if (n > 0)
    sum += distance(route[n - 1], route[0]);
  return sum;
}
