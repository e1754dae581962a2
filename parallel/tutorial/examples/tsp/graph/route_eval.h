#ifndef TSP_GRAPH_ROUTE_EVAL_H
#define TSP_GRAPH_ROUTE_EVAL_H

#include "float_route.h"
#include "vyEvalFunc.h"

// Full evaluation over Graph: fitness := the closed tour's length (a float
// sum), whatever the route's validity. A route that does not hold
// Graph::size() genes throws std::invalid_argument rather than read past it.
// Stateless, so threads may share it.
class RouteEval : public vyEvalFunc<FloatRoute>
{
public:
  void operator()(FloatRoute& route) override;
};

#endif
