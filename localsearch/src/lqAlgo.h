#ifndef LQ_ALGO_H
#define LQ_ALGO_H

#include "vyMonOp.h"

// A local search: improves its argument in place. Being a mutation, it plugs
// in wherever the engine expects one (multi-start runs it per individual).
template <class Solution>
class lqAlgo : public vyMonOp<Solution>
{
public:
  virtual ~lqAlgo() {}
  virtual bool operator()(Solution& solution) = 0;
};

#endif
