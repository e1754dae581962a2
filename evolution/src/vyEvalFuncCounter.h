#ifndef VY_EVAL_FUNC_COUNTER_H
#define VY_EVAL_FUNC_COUNTER_H

#include <string>

#include "vyEvalFunc.h"
#include "vyValueParam.h"

// Wraps an evaluation and counts the evaluations actually done. Individuals
// whose fitness is still valid are skipped, so unchanged copies cost nothing.
// The count is a parameter value so that monitors can show it.
template <class Individual>
class vyEvalFuncCounter : public vyEvalFunc<Individual>, public vyValueParam<unsigned long> {
 public:
  vyEvalFuncCounter(vyEvalFunc<Individual>& f, std::string name = "Eval. ")
      : vyValueParam<unsigned long>(0, name, "No description"), func(f) {}

  void operator()(Individual& indi) override {
    if (indi.invalid()) {
      ++value();
      func(indi);
    }
  }

 private:
  vyEvalFunc<Individual>& func;
};

#endif
