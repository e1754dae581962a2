#ifndef LQ_MOVE_INIT_H
#define LQ_MOVE_INIT_H

#include "vyBF.h"

// Sets the first move of a solution's neighbourhood.
template <class Move>
class lqMoveInit : public vyBF<Move&, const typename Move::Solution&, void>
{
public:
  typedef typename Move::Solution Solution;

  virtual ~lqMoveInit() {}
  virtual void operator()(Move& move, const Solution& solution) = 0;
};

#endif
