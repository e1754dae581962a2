#ifndef LQ_HC_MOVE_LOOP_EXPL_H
#define LQ_HC_MOVE_LOOP_EXPL_H

#include <stdexcept>

#include "lqMoveIncrEval.h"
#include "lqMoveInit.h"
#include "lqMoveLoopExpl.h"
#include "lqMoveSelect.h"
#include "lqNextMove.h"

// The hill climber's pass: evaluates moves incrementally, lets the selector
// choose, and applies only the chosen move. The neighbour's fitness is the
// incremental one; it is never re-evaluated in full.
template <class Move>
class lqHCMoveLoopExpl : public lqMoveLoopExpl<Move>
{
public:
  typedef typename Move::Solution Solution;
  typedef typename Move::Fitness Fitness;

  lqHCMoveLoopExpl(lqMoveInit<Move>& init, lqNextMove<Move>& next,
                   lqMoveIncrEval<Move>& eval, lqMoveSelect<Move>& select)
    : moveInit(init), nextMove(next), incrEval(eval), moveSelect(select) {}

  void operator()(const Solution& current, Solution& next)
  {
    if (current.invalid())
      throw std::runtime_error("[lqHCMoveLoopExpl]: The current solution has not been evaluated.");

    Fitness bestFitness = current.fitness();
    next = current;
    Move move;
    Move bestMove;

    moveInit(move, current);
    moveSelect.init(current.fitness());

    // The next-move call is made even after the selector said stop, so a
    // problem's move functions see the same sequence whatever the selector.
    bool ok;
    bool more;
    do
    {
      Fitness fitness = incrEval(move, current);
      ok = moveSelect.update(move, fitness);
      more = nextMove(move, current);
    } while (ok && more);

    moveSelect(bestMove, bestFitness);
    bestMove(next);
    next.fitness(bestFitness);
  }

  // The parts, so that a climber over this explorer can be copied with a
  // selector of its own.
  lqMoveInit<Move>& getMoveInit() const { return moveInit; }
  lqNextMove<Move>& getNextMove() const { return nextMove; }
  lqMoveIncrEval<Move>& getIncrEval() const { return incrEval; }
  lqMoveSelect<Move>& getMoveSelect() const { return moveSelect; }

private:
  lqMoveInit<Move>& moveInit;
  lqNextMove<Move>& nextMove;
  lqMoveIncrEval<Move>& incrEval;
  lqMoveSelect<Move>& moveSelect;
};

#endif
