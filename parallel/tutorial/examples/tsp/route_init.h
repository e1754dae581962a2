#ifndef TSP_ROUTE_INIT_H
#define TSP_ROUTE_INIT_H

#include "route.h"
#include "vyInit.h"

// A random tour over all numNodes cities; the fitness is left alone.
class RouteInit : public vyInit<Route>
{
public:
  void operator()(Route& route);
};

#endif
