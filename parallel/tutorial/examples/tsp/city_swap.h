#ifndef TSP_CITY_SWAP_H
#define TSP_CITY_SWAP_H

#include "route.h"
#include "vyMonOp.h"

// Swaps two cities drawn at random (possibly the same one); always
// invalidates and reports a change. Stateless.
class CitySwap : public vyMonOp<Route>
{
public:
  bool operator()(Route& route);
};

#endif
