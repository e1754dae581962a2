#ifndef LQVY_EVAL_FUNC_H
#define LQVY_EVAL_FUNC_H

#include "vyEvalFunc.h"

// Evaluation of a multi-objective solution: sets its objective vector.
template <class Solution>
class lqvyEvalFunc : public vyEvalFunc<Solution>
{
public:
  virtual ~lqvyEvalFunc() {}
};

#endif
