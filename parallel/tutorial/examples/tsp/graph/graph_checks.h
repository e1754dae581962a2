#ifndef TSP_GRAPH_CHECKS_H
#define TSP_GRAPH_CHECKS_H

#include <stdexcept>
#include <string>

#include "float_route.h"
#include "graph.h"

// The refusals the graph flavour's units share; `who` names the class.

// The evaluations read Graph::size() genes: a route of another size throws
// std::invalid_argument.
inline void checkRouteSize(const char* who, const FloatRoute& route)
{
  if (route.size() != Graph::size())
    throw std::invalid_argument(std::string(who) + ": a route of " + std::to_string(route.size()) +
                                " cities for a graph of " + std::to_string(Graph::size()));
}

// The neighbourhood and the random move work with n - 4 and n - 3 in
// unsigned values: below four cities they would never end or draw out of
// range, so they throw std::logic_error first. Returns the count.
inline unsigned checkedMoveCount(const char* who)
{
  const unsigned n = Graph::size();
  if (n < 4)
    throw std::logic_error(std::string(who) + ": the graph has " + std::to_string(n) +
                           " cities; a 2-opt move needs at least 4");
  return n;
}

#endif
