#ifndef TSP_TWO_CHILDREN_H
#define TSP_TWO_CHILDREN_H

#include "route.h"

// Replaces both routes by children made by `cross(parent1, parent2, child)`,
// each child starting as a copy of its first parent; both fitnesses end
// invalid. Child 1 is made (and draws) before child 2.
template <class Cross>
bool crossBothInPlace(Route& route1, Route& route2, Cross cross)
{
  Route copy1(route1);
  Route copy2(route2);
  cross(copy1, copy2, route1);
  cross(copy2, copy1, route2);
  route1.invalidate();
  route2.invalidate();
  return true;
}

#endif
