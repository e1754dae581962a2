#ifndef VY_SEQUENTIAL_SELECT_H
#define VY_SEQUENTIAL_SELECT_H

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "vyRNG.h"
#include "vySelectOne.h"

// Hands out the whole population one individual per call, best first
// (ordered) or in a fresh random permutation per round (unordered).
template <class Individual>
class vySequentialSelect : public vySelectOne<Individual>
{
public:
  explicit vySequentialSelect(bool ordered_ = true) : ordered(ordered_), current(UINT32_MAX) {}

  void setup(const vyPop<Individual>& pop) override
  {
    if (ordered)
      pop.sort(pointers);
    else
    {
      pointers.resize(pop.size());
      for (std::size_t i = 0; i < pop.size(); ++i)
        pointers[i] = &pop[i];
      for (std::uint32_t k = 1; k < pointers.size(); ++k)
        std::swap(pointers[k], pointers[vy::rng.random(k + 1)]);
    }
    current = 0;
  }

  const Individual& operator()(const vyPop<Individual>& pop) override
  {
    // The second test covers a population that grew since the last setup.
    if (current >= pop.size() || current >= pointers.size())
      setup(pop);
    if (pointers.empty())
      throw std::logic_error("vySequentialSelect: empty population");
    return *pointers[current++];
  }

private:
  bool ordered;
  std::uint32_t current;
  std::vector<const Individual*> pointers;
};

#endif
