#ifndef TSP_ORDER_XOVER_H
#define TSP_ORDER_XOVER_H

#include "route.h"
#include "vyQuadOp.h"

// Order crossover: each child is a segment of one parent moved to the front,
// then the missing cities in the other parent's cyclic order, read forwards
// or backwards from the segment's last city. Stateless.
class OrderXover : public vyQuadOp<Route>
{
public:
  bool operator()(Route& route1, Route& route2);

  // Three draws per child: the second cut, the first cut, the direction.
  // `child` should start equal to `parent1` (as the call operator does);
  // a child of another size is first made so. Parents shorter than the city
  // count throw std::invalid_argument.
  void cross(const Route& parent1, const Route& parent2, Route& child);
};

#endif
