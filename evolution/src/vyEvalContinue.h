/*
 * Ends a run by evaluations spent: it compares a shared counter, held by reference and advanced
 * elsewhere, with a fixed maximum each time it is asked.
 */
#ifndef VY_EVAL_CONTINUE_H
#define VY_EVAL_CONTINUE_H

#include <cstdint>
#include <iostream>

#include "vyContinue.h"
#include "vyEvalFuncCounter.h"

// Stops once the evaluation counter has reached a maximum.
template <class Individual>
class vyEvalContinue : public vyContinue<Individual> {
 public:
  vyEvalContinue(vyEvalFuncCounter<Individual>& counter, unsigned long maximum)
      : evalFunc(counter), repTotalEvaluations(maximum) {
    std::cout << "Ctor de vyEvalFuncCounter avec total = " << repTotalEvaluations << std::endl;
  }

  bool operator()(const vyPop<Individual>&) override {
    // The count is looked at only between calls, so it may have passed the maximum: with 100
    // allowed, 99 goes on, while 100 or 120 stops.
    if (evalFunc.value() < repTotalEvaluations) return true;
    std::cout << "STOP in vyEvalContinue: Reached maximum number of evaluations [" << repTotalEvaluations
              << "]\n";
    return false;
  }

  virtual unsigned long totalEvaluations() { return static_cast<unsigned long>(repTotalEvaluations); }

  std::string className() const override { return "vyEvalContinue"; }

 private:
  vyEvalFuncCounter<Individual>& evalFunc;
  std::uint64_t repTotalEvaluations;
};

#endif
