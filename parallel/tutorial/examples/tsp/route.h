#ifndef TSP_ROUTE_H
#define TSP_ROUTE_H

#include "vyVector.h"

// A closed tour: a permutation of the cities 0 .. numNodes - 1, the last one
// connecting back to the first. Its fitness is minus its length, so greater
// is better.
typedef vyVector<int, unsigned> Route;

// Sum of the numNodes edges of the tour. Throws std::invalid_argument for a
// route shorter than the city count, rather than read past it.
unsigned length(const Route& route);

#endif
