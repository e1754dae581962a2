#ifndef VY_LINEAR_TRUNCATE_H
#define VY_LINEAR_TRUNCATE_H

#include <algorithm>

#include "vyReduce.h"

// Removes the worst one at a time; the survivors keep their order.
template <class Individual>
class vyLinearTruncate : public vyReduce<Individual>
{
public:
  void operator()(vyPop<Individual>& pop, unsigned newSize) override
  {
    if (!vy_must_shrink(pop.size(), newSize, "vyLinearTruncate: Cannot truncate to a larger size!\n"))
      return;
    for (std::size_t k = pop.size() - newSize; k > 0; --k)
      pop.erase(std::min_element(pop.begin(), pop.end()));  // the first of equal worst
  }
};

#endif
