#ifndef TSP_TWO_OPT_INCR_EVAL_H
#define TSP_TWO_OPT_INCR_EVAL_H

#include <cstddef>

#include "lqMoveIncrEval.h"
#include "node.h"
#include "two_opt.h"

// The fitness after a 2-opt move from four distances: the edges into and out
// of the reversed stretch are replaced. Stateless, so threads may share it.
//
// It runs once per move of every pass, so its body is visible here: a
// program holding one such evaluation gets it inlined into the climber's
// loop. The unit keeps the class's virtual table and its error paths.
class TwoOptIncrEval final : public lqMoveIncrEval<TwoOpt>
{
public:
  ~TwoOptIncrEval();

  // Throws "invalid fitness" for an unevaluated route, std::out_of_range for
  // a move or route that does not fit the city count.
  int operator()(const TwoOpt& move, const Route& route)
  {
    // Everything read from the route and the city table is read before the
    // first test, unconditionally, so the compiler may load it once per pass
    // rather than once per move.
    const std::size_t size = route.size();
    const unsigned* cities = route.data();
    const unsigned n = numNodes;
    const unsigned* table = distanceTable;
    if (route.invalid())
      invalidFitness();
    const int fitness = route.fitness();
    const unsigned first = move.first;
    const unsigned second = move.second;
    if (second >= n || first > second || size < n)
      outOfRange();

    // Cyclic neighbours without a division.
    const unsigned before = cities[first == 0 ? n - 1 : first - 1];
    const unsigned start = cities[first];
    const unsigned end = cities[second];
    const unsigned after = cities[second + 1 == n ? 0 : second + 1];
    if (start == end || after == start)
      return fitness;
    // The instance bound keeps every partial sum within int (see setNodes).
    // The table is read directly, one null test and stride for all four
    // lookups; its entries are exactly what distance() would give. Without
    // a table the four square roots dwarf a call, so that path is out of line
    // and the inlined body stays small.
    if (table == nullptr)
      return fitness + computedGain(before, start, end, after);
    const unsigned* beforeRow = table + static_cast<std::size_t>(before) * n;
    return fitness + static_cast<int>(beforeRow[start]) +
           static_cast<int>(table[static_cast<std::size_t>(end) * n + after]) -
           static_cast<int>(beforeRow[end]) -
           static_cast<int>(table[static_cast<std::size_t>(start) * n + after]);
  }

private:
  [[noreturn]] static void invalidFitness();
  [[noreturn]] static void outOfRange();
  // Reads the city table and nothing else: telling the compiler so lets it
  // keep the route and table in registers across a pass's loop.
#if defined(__GNUC__)
  __attribute__((pure))
#endif
  static int computedGain(unsigned before, unsigned start, unsigned end, unsigned after);
};

#endif
