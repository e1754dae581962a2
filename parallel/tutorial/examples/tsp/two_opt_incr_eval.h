#ifndef TSP_TWO_OPT_INCR_EVAL_H
#define TSP_TWO_OPT_INCR_EVAL_H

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
    if (route.invalid())
      invalidFitness();
    const int fitness = route.fitness();
    const unsigned n = numNodes;
    const unsigned first = move.first;
    const unsigned second = move.second;
    if (second >= n || first > second || route.size() < n)
      outOfRange();

    // Cyclic neighbours without a division.
    const unsigned before = route[first == 0 ? n - 1 : first - 1];
    const unsigned start = route[first];
    const unsigned end = route[second];
    const unsigned after = route[second + 1 == n ? 0 : second + 1];
    if (start == end || after == start)
      return fitness;
    // The instance bound keeps every partial sum within int (see setNodes).
    return fitness + static_cast<int>(distance(before, start)) +
           static_cast<int>(distance(end, after)) - static_cast<int>(distance(before, end)) -
           static_cast<int>(distance(start, after));
  }

private:
  [[noreturn]] static void invalidFitness();
  [[noreturn]] static void outOfRange();
};

#endif
