#ifndef LQ_BEST_IMPR_SELECT_H
#define LQ_BEST_IMPR_SELECT_H

#include <memory>
#include <stdexcept>

#include "lqMoveSelect.h"

// Best improvement: scans the whole neighbourhood and keeps the first move of
// greatest fitness, even when it is no better than the current solution (the
// climber then stops on its own test).
template <class Move>
class lqBestImprSelect : public lqMoveSelect<Move>
{
public:
  typedef typename Move::Fitness Fitness;

  lqBestImprSelect() : firstTime(true), bestMove(), bestFitness() {}

  void init(const Fitness&) { firstTime = true; }

  bool update(const Move& move, const Fitness& fitness)
  {
    if (firstTime || bestFitness < fitness)
    {
      bestMove = move;
      bestFitness = fitness;
      firstTime = false;
    }
    return true;
  }

  void operator()(Move& move, Fitness& fitness)
  {
    if (firstTime)
      throw std::runtime_error("[lqBestImprSelect]: no move or/and no fitness already saved, update has to be called first.");
    move = bestMove;
    fitness = bestFitness;
  }

  std::unique_ptr<lqMoveSelect<Move>> clone() const
  {
    return std::unique_ptr<lqMoveSelect<Move>>(new lqBestImprSelect(*this));
  }

private:
  bool firstTime;
  Move bestMove;
  Fitness bestFitness;
};

#endif
