#ifndef VY_LINEAR_TRUNCATE_H
#define VY_LINEAR_TRUNCATE_H

#include <algorithm>
#include <stdexcept>

#include "vyReduce.h"

// Removes the worst one at a time; the survivors keep their order.
template <class Individual>
class vyLinearTruncate : public vyReduce<Individual>
{
public:
  void operator()(vyPop<Individual>& pop, unsigned newSize) override
  {
    if (pop.size() == newSize)
      return;
    if (pop.size() < newSize)
      throw std::logic_error("vyLinearTruncate: Cannot truncate to a larger size!\n");
    for (std::size_t k = pop.size() - newSize; k > 0; --k)
      pop.erase(std::min_element(pop.begin(), pop.end()));  // the first of equal worst
  }
};

#endif
