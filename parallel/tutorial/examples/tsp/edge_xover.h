#ifndef TSP_EDGE_XOVER_H
#define TSP_EDGE_XOVER_H

#include <set>
#include <vector>

#include "route.h"
#include "vyQuadOp.h"

// Edge recombination: a child walks from a random city to a neighbour (in
// either parent) with the fewest neighbours left, or to any unvisited city
// when none is left. Its working storage is rebuilt by every crossover, so
// one object serves one crossover at a time.
class EdgeXover : public vyQuadOp<Route>
{
public:
  bool operator()(Route& route1, Route& route2);

  // Parents of different sizes, or holding a city not below their size,
  // throw std::invalid_argument.
  void build_map(const Route& parent1, const Route& parent2);
  void add_vertex(unsigned city, Route& child);
  void remove_entry(unsigned city, std::vector<std::set<unsigned>>& sets);
  void cross(const Route& parent1, const Route& parent2, Route& child);

  // The working storage as the last crossover left it.
  const std::vector<std::set<unsigned>>& neighbourSets() const { return neighbours; }
  const std::vector<bool>& visitedFlags() const { return visited; }

private:
  std::vector<std::set<unsigned>> neighbours;
  std::vector<bool> visited;
};

#endif
