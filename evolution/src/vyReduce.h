#ifndef VY_REDUCE_H
#define VY_REDUCE_H

#include <cstddef>
#include <stdexcept>

#include "vyBF.h"
#include "vyPop.h"

// Shrinks a population to the given size.
template <class Individual>
class vyReduce : public vyBF<vyPop<Individual>&, unsigned, void>
{
};

// The checks a reduction makes before shrinking: false when the population
// already has the size (it is left as it is), the refusal when it is smaller.
inline bool vy_must_shrink(std::size_t size, unsigned newSize, const char* refusal)
{
  if (size == newSize)
    return false;
  if (size < newSize)
    throw std::logic_error(refusal);
  return true;
}

// Erases the position `loser(begin, end)` picks over the whole population, one
// individual at a time, until `newSize` are left. To size 0 the population is
// emptied at once, without a draw or a comparison.
template <class Individual, class Loser>
void vy_erase_losers(vyPop<Individual>& pop, unsigned newSize, const char* refusal, Loser loser)
{
  if (newSize == 0)
  {
    pop.clear();
    return;
  }
  if (!vy_must_shrink(pop.size(), newSize, refusal))
    return;
  for (std::size_t k = pop.size() - newSize; k > 0; --k)
    pop.erase(loser(pop.begin(), pop.end()));
}

#endif
