#ifndef VY_MERGE_REDUCE_H
#define VY_MERGE_REDUCE_H

#include "vyMerge.h"
#include "vyReduce.h"
#include "vyReplacement.h"

// Parents merged into the offspring, the offspring reduced to the parents'
// size, then swapped in: afterwards `offspring` holds the old parents.
template <class Individual>
class vyMergeReduce : public vyReplacement<Individual>
{
public:
  vyMergeReduce(vyMerge<Individual>& m, vyReduce<Individual>& r) : merge(m), reduce(r) {}

  void operator()(vyPop<Individual>& parents, vyPop<Individual>& offspring) override
  {
    merge(parents, offspring);
    reduce(offspring, static_cast<unsigned>(parents.size()));
    parents.swap(offspring);
  }

private:
  vyMerge<Individual>& merge;
  vyReduce<Individual>& reduce;
};

#endif
