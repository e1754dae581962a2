#ifndef TSP_TWO_OPT_NEXT_H
#define TSP_TWO_OPT_NEXT_H

#include "lqNextMove.h"
#include "node.h"
#include "two_opt.h"

// Every pair 0 <= first <= second < numNodes, in lexicographic order:
// n (n + 1) / 2 moves, the null moves (i, i) among them. Called once per move,
// so its body is visible for inlining; the unit keeps the virtual table.
class TwoOptNext final : public lqNextMove<TwoOpt>
{
public:
  ~TwoOptNext();

  bool operator()(TwoOpt& move, const Route&)
  {
    const unsigned n = numNodes;
    if (n == 0 || (move.first >= n - 1 && move.second <= move.first))
      return false;
    ++move.second;
    if (move.second >= n)
    {
      ++move.first;
      move.second = move.first;
    }
    return true;
  }
};

#endif
