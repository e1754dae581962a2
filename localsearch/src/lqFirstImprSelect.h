#ifndef LQ_FIRST_IMPR_SELECT_H
#define LQ_FIRST_IMPR_SELECT_H

#include <memory>

#include "lqMoveSelect.h"

// First improvement: stops the pass at the first move strictly better than
// the current solution; hands out nothing when there is none.
template <class Move>
class lqFirstImprSelect : public lqMoveSelect<Move>
{
public:
  typedef typename Move::Fitness Fitness;

  lqFirstImprSelect() : found(false), foundMove(), referenceFitness(), foundFitness() {}

  void init(const Fitness& fitness)
  {
    referenceFitness = fitness;
    found = false;
  }

  bool update(const Move& move, const Fitness& fitness)
  {
    if (referenceFitness < fitness)
    {
      foundMove = move;
      foundFitness = fitness;
      found = true;
      return false;
    }
    return true;
  }

  void operator()(Move& move, Fitness& fitness)
  {
    if (found)
    {
      move = foundMove;
      fitness = foundFitness;
    }
  }

  std::unique_ptr<lqMoveSelect<Move>> clone() const
  {
    return std::unique_ptr<lqMoveSelect<Move>>(new lqFirstImprSelect(*this));
  }

private:
  bool found;
  Move foundMove;
  Fitness referenceFitness;
  Fitness foundFitness;
};

#endif
