#ifndef VY_POP_EVAL_FUNC_H
#define VY_POP_EVAL_FUNC_H

#include "vyBF.h"
#include "vyPop.h"

// Evaluates the offspring population; the parents are given for evaluators
// that need them (the sequential one does not).
template <class Individual>
class vyPopEvalFunc : public vyBF<vyPop<Individual>&, vyPop<Individual>&, void> {};

#endif
