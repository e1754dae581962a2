#ifndef VY_EVAL_FUNC_H
#define VY_EVAL_FUNC_H

#include "vyUF.h"

// Sets the fitness of one individual.
template <class Individual>
class vyEvalFunc : public vyUF<Individual&, void>
{
public:
  virtual ~vyEvalFunc() {}
  virtual void operator()(Individual& indi) = 0;
};

#endif
