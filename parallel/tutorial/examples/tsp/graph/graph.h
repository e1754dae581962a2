#ifndef TSP_GRAPH_GRAPH_H
#define TSP_GRAPH_GRAPH_H

#include <vector>

// The distance graph the graph flavour reads its cities from. The flavour's
// units call only size() and distance(); they are static because the
// functors hold no graph. A program may link its own definitions of those
// two in place of this stand-in (target tsp-graph-standin), which keeps an
// n x n matrix of floats.
//
// The program loads the matrix once, before any thread uses the graph; it is
// read-only afterwards, so threads may call size() and distance() at once,
// and size() gives the same value at every call until the next load.
class Graph
{
public:
  // Number of cities (0 before the first load).
  static unsigned size();

  // Distance from city i to city j: row i, column j of the loaded matrix.
  // A city at or beyond size() throws std::out_of_range.
  static float distance(unsigned i, unsigned j);

  // Stand-in only: replaces the matrix. Throws std::invalid_argument, leaving
  // the graph as it was, unless every row has as many entries as there are
  // rows and every entry is finite.
  static void load(const std::vector<std::vector<float>>& matrix);
};

#endif
