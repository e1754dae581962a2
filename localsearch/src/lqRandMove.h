/*
 * Declares the interface for setting a move without being given the solution.
 */
#ifndef LQ_RAND_MOVE_H
#define LQ_RAND_MOVE_H

#include "vyUF.h"

// Draws a random move.
template <class Move>
class lqRandMove : public vyUF<Move&, void>
{
public:
  virtual ~lqRandMove() {}
  virtual void operator()(Move& move) = 0;
};

#endif
