#ifndef LQ_MOVE_INCR_EVAL_H
#define LQ_MOVE_INCR_EVAL_H

#include "vyBF.h"

// The fitness a solution would have after a move, without applying it.
template <class Move>
class lqMoveIncrEval
  : public vyBF<const Move&, const typename Move::Solution&, typename Move::Fitness>
{
public:
  typedef typename Move::Solution Solution;
  typedef typename Move::Fitness Fitness;

  virtual ~lqMoveIncrEval() {}
  virtual Fitness operator()(const Move& move, const Solution& solution) = 0;
};

#endif
