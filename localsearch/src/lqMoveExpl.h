#ifndef LQ_MOVE_EXPL_H
#define LQ_MOVE_EXPL_H

#include "vyBF.h"

// One pass over the neighbourhood of `current`, leaving the chosen neighbour
// in `next`.
template <class Move>
class lqMoveExpl
  : public vyBF<const typename Move::Solution&, typename Move::Solution&, void>
{
public:
  typedef typename Move::Solution Solution;

  virtual ~lqMoveExpl() {}
  virtual void operator()(const Solution& current, Solution& next) = 0;
};

#endif
