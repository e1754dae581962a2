#include "two_opt_incr_eval.h"

#include <stdexcept>

#include "node.h"

int TwoOptIncrEval::operator()(const TwoOpt& move, const Route& route)
{
  const int fitness = route.fitness();
  const unsigned n = numNodes;
  const unsigned first = move.first;
  const unsigned second = move.second;
  if (second >= n || first > second || route.size() < n)
    throw std::out_of_range("TwoOptIncrEval: the move or the route does not fit the city count");

  // Cyclic neighbours without a division: this runs once per move.
  const unsigned before = route[first == 0 ? n - 1 : first - 1];
  const unsigned start = route[first];
  const unsigned end = route[second];
  const unsigned after = route[second + 1 == n ? 0 : second + 1];
  if (start == end || after == start)
    return fitness;
  // The instance bound keeps every partial sum within int (see setNodes).
  return fitness + static_cast<int>(distance(before, start)) + static_cast<int>(distance(end, after)) -
         static_cast<int>(distance(before, end)) - static_cast<int>(distance(start, after));
}
