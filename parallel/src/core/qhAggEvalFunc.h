#ifndef VY_PARALLEL_QH_AGG_EVAL_FUNC_H
#define VY_PARALLEL_QH_AGG_EVAL_FUNC_H

#include "vyBF.h"

// How the parallel evaluator merges a fitness returned by a worker into the
// requester's individual. Called on the communicator thread while the
// runner that owns the individual is blocked.
template <class Individual>
class qhAggEvalFunc : public vyBF<Individual&, const typename Individual::Fitness&, void>
{
public:
  typedef typename Individual::Fitness Fitness;

  virtual ~qhAggEvalFunc() {}
  virtual void operator()(Individual& individual, const Fitness& fitness) = 0;
};

#endif
