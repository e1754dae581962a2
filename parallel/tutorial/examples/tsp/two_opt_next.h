#ifndef TSP_TWO_OPT_NEXT_H
#define TSP_TWO_OPT_NEXT_H

#include "lqNextMove.h"
#include "two_opt.h"

// Every pair 0 <= first <= second < numNodes, in lexicographic order:
// n (n + 1) / 2 moves, the null moves (i, i) among them.
class TwoOptNext : public lqNextMove<TwoOpt>
{
public:
  bool operator()(TwoOpt& move, const Route& route);
};

#endif
