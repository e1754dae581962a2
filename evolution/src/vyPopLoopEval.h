#ifndef VY_POP_LOOP_EVAL_H
#define VY_POP_LOOP_EVAL_H

#include "apply.h"
#include "vyEvalFunc.h"
#include "vyPopEvalFunc.h"

// Sequential population evaluation: every offspring goes to the evaluation.
template <class Individual>
class vyPopLoopEval : public vyPopEvalFunc<Individual> {
 public:
  explicit vyPopLoopEval(vyEvalFunc<Individual>& e) : eval(e) {}

  void operator()(vyPop<Individual>& /*parents*/, vyPop<Individual>& offspring) override {
    apply<Individual>(eval, offspring);
  }

 private:
  vyEvalFunc<Individual>& eval;
};

#endif
