#ifndef VY_PARALLEL_QH_NO_AGG_EVAL_FUNC_H
#define VY_PARALLEL_QH_NO_AGG_EVAL_FUNC_H

#include "qhAggEvalFunc.h"

// The default merge: the returned fitness becomes the individual's fitness.
template <class Individual>
class qhNoAggEvalFunc : public qhAggEvalFunc<Individual>
{
public:
  typedef typename Individual::Fitness Fitness;

  void operator()(Individual& individual, const Fitness& fitness) override { individual.fitness(fitness); }
};

#endif
