#ifndef LQ_HC_H
#define LQ_HC_H

#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "lqAlgo.h"
#include "lqHCMoveLoopExpl.h"
#include "lqMoveExpl.h"
#include "vyEvalFunc.h"

// Hill climbing: repeats neighbourhood passes while the neighbour a pass
// yields is strictly better; a neighbour of equal fitness ends the climb.
template <class Move>
class lqHC : public lqAlgo<typename Move::Solution>
{
public:
  typedef typename Move::Solution Solution;

  // Builds (and owns) a move-loop explorer over the four parts, which knows
  // them by the types they are passed as (see lqHCMoveLoopExpl).
  template <class Init, class Next, class Eval, class Select>
  lqHC(Init& moveInit, Next& nextMove, Eval& incrEval, Select& moveSelect, vyEvalFunc<Solution>& eval)
    : explorer(new lqHCMoveLoopExpl<Move>(moveInit, nextMove, incrEval, moveSelect)),
      fullEval(eval), explorerCreatedHere(true) {}

  // Runs over a ready-made explorer, which stays the caller's.
  lqHC(lqMoveExpl<Move>& moveExpl, vyEvalFunc<Solution>& eval)
    : explorer(&moveExpl), fullEval(eval), explorerCreatedHere(false) {}

  // Copying would delete the explorer twice; use clone() for a second climber.
  lqHC(const lqHC&) = delete;
  lqHC& operator=(const lqHC&) = delete;

  ~lqHC()
  {
    if (explorerCreatedHere)
      delete explorer;
  }

  // An independent climber for another thread: its own selector (a copy of
  // this one's) and explorer, over the same move functions and evaluation,
  // which must therefore be stateless or safe to share.
  std::unique_ptr<lqHC> clone() const
  {
    const lqHCMoveLoopExpl<Move>* loop = dynamic_cast<const lqHCMoveLoopExpl<Move>*>(explorer);
    if (loop == nullptr)
      throw std::logic_error("[lqHC]: only a climber over a move-loop explorer can be copied.");
    std::unique_ptr<lqMoveSelect<Move>> select = loop->getMoveSelect().clone();
    // A derived selector that inherits its base's clone() would come back
    // sliced, and the copy would climb without the derived overrides.
    if (typeid(*select) != typeid(loop->getMoveSelect()))
      throw std::logic_error("[lqHC]: the selector's copy is not of the selector's own type "
                             "(a derived selector must override clone()).");
    std::unique_ptr<lqMoveExpl<Move>> copyExplorer(new lqHCMoveLoopExpl<Move>(*loop, *select));
    std::unique_ptr<lqHC> copy(new lqHC(*copyExplorer, fullEval));
    copy->explorerCreatedHere = true;  // the copy deletes it from here on
    copyExplorer.release();
    copy->ownedSelect = std::move(select);
    return copy;
  }

  bool operator()(Solution& solution)
  {
    if (solution.invalid())
      fullEval(solution);
    Solution next(solution);
    do
    {
      solution = next;
      (*explorer)(solution, next);
    } while (solution.fitness() < next.fitness());
    return true;
  }

private:
  lqMoveExpl<Move>* explorer;
  vyEvalFunc<Solution>& fullEval;
  bool explorerCreatedHere;
  std::unique_ptr<lqMoveSelect<Move>> ownedSelect;  // set on clones only
};

#endif
