#ifndef TSP_PARTIAL_MAPPED_XOVER_H
#define TSP_PARTIAL_MAPPED_XOVER_H

#include <utility>
#include <vector>

#include "route.h"
#include "vyQuadOp.h"
#include "vyRNG.h"

// Shuffles in place: position i swaps with one drawn over the whole vector.
template <class T>
void mix(std::vector<T>& v)
{
  const unsigned m = static_cast<unsigned>(v.size());
  for (unsigned i = 0; i < m; ++i)
    std::swap(v[i], v[vy::rng.random(m)]);
}

// Exchanges the stretch [low, high) between the two routes, then repairs
// each: the duplicates outside the stretch become the missing cities, in
// shuffled order (a random repair, not the classic mapping). Stateless.
class PartialMappedXover : public vyQuadOp<Route>
{
public:
  // Routes of different sizes throw std::invalid_argument.
  bool operator()(Route& route1, Route& route2);
  void repair(Route& route, unsigned low, unsigned high);
};

#endif
