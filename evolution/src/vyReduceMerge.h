#ifndef VY_REDUCE_MERGE_H
#define VY_REDUCE_MERGE_H

#include <stdexcept>

#include "vyMerge.h"
#include "vyReduce.h"
#include "vyReplacement.h"

// Steady-state shape: as many parents removed as there are offspring, then
// the offspring put into the parents. The offspring are left unchanged.
template <class Individual>
class vyReduceMerge : public vyReplacement<Individual>
{
public:
  vyReduceMerge(vyReduce<Individual>& r, vyMerge<Individual>& m) : reduce(r), merge(m) {}

  void operator()(vyPop<Individual>& parents, vyPop<Individual>& offspring) override
  {
    if (parents.size() < offspring.size())
      throw std::logic_error("vyReduceMerge: More offspring than parents!\n");
    reduce(parents, static_cast<unsigned>(parents.size() - offspring.size()));
    merge(offspring, parents);
  }

private:
  vyReduce<Individual>& reduce;
  vyMerge<Individual>& merge;
};

#endif
