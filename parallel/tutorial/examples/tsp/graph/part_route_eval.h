#ifndef TSP_GRAPH_PART_ROUTE_EVAL_H
#define TSP_GRAPH_PART_ROUTE_EVAL_H

#include "float_route.h"
#include "vyEvalFunc.h"

// The length of one slice of a tour: the edges leaving positions
// floor(s * from) .. floor(s * to) - 1, s the route's size, both products
// taken in float (10 * 0.7f is 7, not the 6 of double), the end kept within
// the route (above 2^24 cities s itself may round up). from >= to is an
// empty slice, length 0. Functors over (0, 0.5) and (0.5, 1) split a tour
// into two halves that add up to its length, for a parallel evaluation with
// one task per slice. Stateless but for the two fractions.
class PartRouteEval : public vyEvalFunc<FloatRoute>
{
public:
  // A fraction that is not finite or lies outside [0, 1] throws
  // std::invalid_argument.
  PartRouteEval(float from, float to);

  // A route that does not hold Graph::size() genes throws
  // std::invalid_argument.
  void operator()(FloatRoute& route) override;

private:
  float from;
  float to;
};

#endif
