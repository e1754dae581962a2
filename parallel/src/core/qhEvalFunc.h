#ifndef VY_PARALLEL_QH_EVAL_FUNC_H
#define VY_PARALLEL_QH_EVAL_FUNC_H

#include "vyEvalFunc.h"

// Turns a plain function of an individual into an evaluation function for the
// parallel evaluator. It always evaluates, valid fitness or not: qhPopEval
// marks every individual valid before sending it, so an evaluation that skipped
// valid individuals would hand back the placeholder zero.
template <class Individual, class FitnessType, class FunctionArg = const Individual&>
class qhEvalFunc : public vyEvalFunc<Individual>
{
public:
  typedef FitnessType (*Function)(FunctionArg);

  explicit qhEvalFunc(Function fn) : fn(fn) {}

  void operator()(Individual& individual) override { individual.fitness(fn(individual)); }

private:
  Function fn;
};

#endif
