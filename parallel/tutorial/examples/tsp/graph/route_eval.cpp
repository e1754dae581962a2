/*
 * Sums the edge from each position to the next; the modulo makes the last edge lead back to
 * position 0.
 */
#include "route_eval.h"

#include "graph.h"
#include "graph_checks.h"

void RouteEval::operator()(FloatRoute& route)
{
  checkRouteSize("RouteEval", route);
  float sum = 0;
  for (unsigned i = 0; i < Graph::size(); ++i)
    sum += Graph::distance(route[i], route[(i + 1) % Graph::size()]);
  route.fitness(sum);
}
