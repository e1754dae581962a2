#ifndef TSP_MERGE_ROUTE_EVAL_H
#define TSP_MERGE_ROUTE_EVAL_H

#include "qhAggEvalFunc.h"
#include "route.h"

// Adds a partial result into a route's fitness: the aggregation for a
// qhPopEval with one task per partial evaluation, which starts every route
// at a valid zero, so the route ends with the sum of its partial results.
// A route whose fitness is invalid throws std::runtime_error "invalid
// fitness" (the genome's own). Stateless.
class MergeRouteEval : public qhAggEvalFunc<Route>
{
public:
  void operator()(Route& route, const int& partial) override;
};

#endif
