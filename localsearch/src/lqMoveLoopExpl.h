#ifndef LQ_MOVE_LOOP_EXPL_H
#define LQ_MOVE_LOOP_EXPL_H

#include "lqMoveExpl.h"

// An explorer that walks the neighbourhood move by move.
template <class Move>
class lqMoveLoopExpl : public lqMoveExpl<Move>
{
public:
  virtual ~lqMoveLoopExpl() {}
};

#endif
