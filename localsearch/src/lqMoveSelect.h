#ifndef LQ_MOVE_SELECT_H
#define LQ_MOVE_SELECT_H

#include <memory>
#include <stdexcept>

#include "vyBF.h"

// Chooses the move of one neighbourhood pass. Per pass: init once, update
// per move examined (false stops the pass), then the call hands out the
// chosen move and its fitness (or leaves both untouched).
template <class Move>
class lqMoveSelect : public vyBF<Move&, typename Move::Fitness&, void>
{
public:
  typedef typename Move::Fitness Fitness;

  virtual ~lqMoveSelect() {}
  virtual void operator()(Move& move, Fitness& fitness) = 0;
  virtual void init(const Fitness& fitness) = 0;
  virtual bool update(const Move& move, const Fitness& fitness) = 0;

  // A selector keeps the state of one search, so searches running at the same
  // time (one per worker thread) each need a copy of their own.
  virtual std::unique_ptr<lqMoveSelect> clone() const
  {
    throw std::logic_error("[lqMoveSelect]: this selector cannot be copied.");
  }
};

#endif
