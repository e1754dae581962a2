#ifndef TSP_ROUTE_EVAL_H
#define TSP_ROUTE_EVAL_H

#include "route.h"
#include "vyEvalFunc.h"

// Full evaluation: fitness := minus the tour length, whatever the route's
// validity. Stateless, so threads may share it.
class RouteEval : public vyEvalFunc<Route>
{
public:
  void operator()(Route& route);
};

#endif
