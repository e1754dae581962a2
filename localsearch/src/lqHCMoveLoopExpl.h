#ifndef LQ_HC_MOVE_LOOP_EXPL_H
#define LQ_HC_MOVE_LOOP_EXPL_H

#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "lqMoveIncrEval.h"
#include "lqMoveInit.h"
#include "lqMoveLoopExpl.h"
#include "lqMoveSelect.h"
#include "lqNextMove.h"

// The hill climber's pass: evaluates moves incrementally, lets the selector
// choose, and applies only the chosen move. The neighbour's fitness is the
// incremental one; it is never re-evaluated in full.
//
// The pass runs once per move of the neighbourhood, so it matters that the
// parts' calls inline. The constructor remembers the types the parts were
// passed as; a pass whose parts all have exactly those dynamic types calls
// them non-virtually (the very functions virtual dispatch would reach), so
// their bodies inline and the working move can stay in registers. Any other
// pass dispatches virtually as usual.
template <class Move>
class lqHCMoveLoopExpl : public lqMoveLoopExpl<Move>
{
public:
  typedef typename Move::Solution Solution;
  typedef typename Move::Fitness Fitness;

  template <class Init, class Next, class Eval, class Select>
  lqHCMoveLoopExpl(Init& init, Next& next, Eval& eval, Select& select)
    : moveInit(init), nextMove(next), incrEval(eval), moveSelect(select),
      pass(&typedPass<Init, Next, Eval, Select>)
  {
    static_assert(std::is_base_of<lqMoveInit<Move>, Init>::value &&
                    std::is_base_of<lqNextMove<Move>, Next>::value &&
                    std::is_base_of<lqMoveIncrEval<Move>, Eval>::value &&
                    std::is_base_of<lqMoveSelect<Move>, Select>::value,
                  "lqHCMoveLoopExpl: the parts must be a move init, next move, incremental "
                  "evaluation and selector of this move type");
  }

  // The parts of `other` (and the types it knows them by) with another
  // selector: how a climber is copied for another thread.
  lqHCMoveLoopExpl(const lqHCMoveLoopExpl& other, lqMoveSelect<Move>& select)
    : moveInit(other.moveInit), nextMove(other.nextMove), incrEval(other.incrEval),
      moveSelect(select), pass(other.pass) {}

  void operator()(const Solution& current, Solution& next)
  {
    if (current.invalid())
      throw std::runtime_error("[lqHCMoveLoopExpl]: The current solution has not been evaluated.");
    pass(*this, current, next);
  }

  // The parts, so that a climber over this explorer can be copied with a
  // selector of its own.
  lqMoveInit<Move>& getMoveInit() const { return moveInit; }
  lqNextMove<Move>& getNextMove() const { return nextMove; }
  lqMoveIncrEval<Move>& getIncrEval() const { return incrEval; }
  lqMoveSelect<Move>& getMoveSelect() const { return moveSelect; }

private:
  typedef void (*Pass)(lqHCMoveLoopExpl&, const Solution&, Solution&);

  // Whether naming a part's function reaches its final overrider: the name
  // must stand for one function, not a template, of the interface's very
  // signature (declared or inherited by the part); anything else, such as a
  // template or an overload of another signature hiding the interface's
  // function, is passed by virtual dispatch and so must be here too. An
  // abstract type is never a dynamic type (and its pure functions would not
  // link).
  template <class Found, class Wanted>
  static constexpr auto sameSignature()
    -> typename std::enable_if<std::is_convertible<Found, Wanted>::value, bool>::type
  {
    return true;
  }

  template <class Init, class Next, class Eval, class Select>
  static constexpr auto directlyCallable(int)
    -> decltype(sameSignature<decltype(&Init::operator()), void (Init::*)(Move&, const Solution&)>(),
                sameSignature<decltype(&Next::operator()), bool (Next::*)(Move&, const Solution&)>(),
                sameSignature<decltype(&Eval::operator()),
                              Fitness (Eval::*)(const Move&, const Solution&)>(),
                sameSignature<decltype(&Select::init), void (Select::*)(const Fitness&)>(),
                sameSignature<decltype(&Select::update), bool (Select::*)(const Move&, const Fitness&)>(),
                sameSignature<decltype(&Select::operator()), void (Select::*)(Move&, Fitness&)>(),
                bool())
  {
    return !std::is_abstract<Init>::value && !std::is_abstract<Next>::value &&
           !std::is_abstract<Eval>::value && !std::is_abstract<Select>::value;
  }
  template <class, class, class, class>
  static constexpr bool directlyCallable(long) { return false; }

  template <class Init, class Next, class Eval, class Select>
  static void typedPass(lqHCMoveLoopExpl& self, const Solution& current, Solution& next)
  {
    if constexpr (directlyCallable<Init, Next, Eval, Select>(0))
    {
      if (typeid(self.moveInit) == typeid(Init) && typeid(self.nextMove) == typeid(Next) &&
          typeid(self.incrEval) == typeid(Eval) && typeid(self.moveSelect) == typeid(Select))
      {
        Init& init = dynamic_cast<Init&>(self.moveInit);
        Next& step = dynamic_cast<Next&>(self.nextMove);
        Eval& eval = dynamic_cast<Eval&>(self.incrEval);
        Select& select = dynamic_cast<Select&>(self.moveSelect);
        scan(current, next,
             [&](Move& m) { init.Init::operator()(m, current); },
             [&](const Fitness& f) { select.Select::init(f); },
             [&](const Move& m) { return eval.Eval::operator()(m, current); },
             [&](const Move& m, const Fitness& f) { return select.Select::update(m, f); },
             [&](Move& m) { return step.Next::operator()(m, current); },
             [&](Move& m, Fitness& f) { select.Select::operator()(m, f); });
        return;
      }
    }
    lqMoveInit<Move>& init = self.moveInit;
    lqNextMove<Move>& step = self.nextMove;
    lqMoveIncrEval<Move>& eval = self.incrEval;
    lqMoveSelect<Move>& select = self.moveSelect;
    scan(current, next,
         [&](Move& m) { init(m, current); },
         [&](const Fitness& f) { select.init(f); },
         [&](const Move& m) { return eval(m, current); },
         [&](const Move& m, const Fitness& f) { return select.update(m, f); },
         [&](Move& m) { return step(m, current); },
         [&](Move& m, Fitness& f) { select(m, f); });
  }

  template <class InitF, class StartF, class EvalF, class UpdateF, class NextF, class ChooseF>
  static void scan(const Solution& current, Solution& next, InitF initMove, StartF startSelect,
                   EvalF evalMove, UpdateF update, NextF nextOf, ChooseF choose)
  {
    Fitness bestFitness = current.fitness();
    next = current;
    Move bestMove;

    // The init may be out of line; the working move is a copy of what it set,
    // so its address never leaves this loop.
    Move move;
    {
      Move first;
      initMove(first);
      move = first;
    }
    startSelect(current.fitness());

    // The next-move call is made even after the selector said stop, so a
    // problem's move functions see the same sequence whatever the selector.
    bool ok;
    bool more;
    do
    {
      Fitness fitness = evalMove(move);
      ok = update(move, fitness);
      more = nextOf(move);
    } while (ok && more);

    choose(bestMove, bestFitness);
    bestMove(next);
    next.fitness(bestFitness);
  }

  lqMoveInit<Move>& moveInit;
  lqNextMove<Move>& nextMove;
  lqMoveIncrEval<Move>& incrEval;
  lqMoveSelect<Move>& moveSelect;
  Pass pass;
};

#endif
