#ifndef TSP_TWO_OPT_INCR_EVAL_H
#define TSP_TWO_OPT_INCR_EVAL_H

#include "lqMoveIncrEval.h"
#include "two_opt.h"

// The fitness after a 2-opt move from four distances: the edges into and out
// of the reversed stretch are replaced. Stateless, so threads may share it.
class TwoOptIncrEval : public lqMoveIncrEval<TwoOpt>
{
public:
  // Throws "invalid fitness" for an unevaluated route, std::out_of_range for
  // a move or route that does not fit the city count.
  int operator()(const TwoOpt& move, const Route& route);
};

#endif
