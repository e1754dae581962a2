#ifndef AFFECTATION_EVAL_H
#define AFFECTATION_EVAL_H

#include "affectation.h"
#include "vyEvalFunc.h"

// f(x1, x2) = 2 x1^2 + x2^2 + x1 x2 - 2 x1 - x2, whose minimum is -4/7 at
// (3/7, 2/7).
class AffectationEval : public vyEvalFunc<Affectation>
{
public:
  void operator()(Affectation& point) override;
};

#endif
