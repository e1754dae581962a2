#ifndef VY_TRUNCATE_H
#define VY_TRUNCATE_H

#include "vyReduce.h"

// Keeps the best, sorted best first; a population already of the size is
// left in its order.
template <class Individual>
class vyTruncate : public vyReduce<Individual>
{
public:
  void operator()(vyPop<Individual>& pop, unsigned newSize) override
  {
    if (!vy_must_shrink(pop.size(), newSize, "vyTruncate: Cannot truncate to a larger size!\n"))
      return;
    pop.sort();
    pop.erase(pop.begin() + newSize, pop.end());
  }
};

#endif
