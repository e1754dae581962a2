#ifndef TSP_TWO_OPT_REVERSAL_H
#define TSP_TWO_OPT_REVERSAL_H

#include <stdexcept>
#include <utility>

// The 2-opt reversal of positions first .. second inclusive, shared by the
// solver's move and the graph flavour's (each on its own route type). Equal
// positions change nothing; a stretch of odd length keeps its middle gene.
// Includes nothing of either flavour, so both may take it by relative path.
template <class Genes>
void reverseStretch(Genes& route, unsigned first, unsigned second)
{
  if (first == second)
    return;
  if (first > second || second >= route.size())
    throw std::out_of_range("TwoOpt: the move reaches past the route");
  for (unsigned i = 0; 2 * i < second - first; ++i)
    std::swap(route[first + i], route[second - i]);
}

#endif
