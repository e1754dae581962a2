/*
 * Each pick returns a reference to the individual at one random index; no setup is needed.
 */
#ifndef VY_RANDOM_SELECT_H
#define VY_RANDOM_SELECT_H

#include <cstdint>
#include <stdexcept>

#include "vyRNG.h"
#include "vySelectOne.h"

// Uniform choice, fitness unused.
template <class Individual>
class vyRandomSelect : public vySelectOne<Individual>
{
public:
  const Individual& operator()(const vyPop<Individual>& pop) override
  {
    // An empty population offers no index to draw.
    if (pop.empty())
      throw std::logic_error("vyRandomSelect: empty population");
    return pop[vy::rng.random(static_cast<std::uint32_t>(pop.size()))];
  }
};

#endif
