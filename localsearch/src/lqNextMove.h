#ifndef LQ_NEXT_MOVE_H
#define LQ_NEXT_MOVE_H

#include "vyBF.h"

// Steps a move to the following one of the neighbourhood; false (and the
// move left as it is) once the neighbourhood is exhausted.
template <class Move>
class lqNextMove : public vyBF<Move&, const typename Move::Solution&, bool>
{
public:
  typedef typename Move::Solution Solution;

  virtual ~lqNextMove() {}
  virtual bool operator()(Move& move, const Solution& solution) = 0;
};

#endif
