/*
 * Each setup() recomputes the worths and their sum; each pick then spins the wheel over them and
 * maps the winning worth's index to the individual at the same index. Worths and total persist
 * between picks, so setup() must run again whenever the population changes.
 */
#ifndef VY_ROULETTE_WORTH_SELECT_H
#define VY_ROULETTE_WORTH_SELECT_H

#include <stdexcept>
#include <vector>

#include "vyRNG.h"
#include "vySelectFromWorth.h"
#include "vySelectors.h"

// Roulette wheel over the worths computed at setup().
template <class Individual, class WorthType = double>
class vyRouletteWorthSelect : public vySelectFromWorth<Individual, WorthType>
{
public:
  explicit vyRouletteWorthSelect(vyPerf2Worth<Individual, WorthType>& p2w)
      : vySelectFromWorth<Individual, WorthType>(p2w), total()
  {
  }

  void setup(const vyPop<Individual>& pop) override
  {
    vySelectFromWorth<Individual, WorthType>::setup(pop);
    const std::vector<WorthType>& worth = this->perf2Worth.value();
    // Restarted from zero, since setup() may run repeatedly.
    total = WorthType();
    for (std::size_t i = 0; i < worth.size(); ++i)
      total += worth[i];
  }

  const Individual& operator()(const vyPop<Individual>& pop) override
  {
    const std::vector<WorthType>& worth = this->perf2Worth.value();
    // With worths 3 and 1, a fortune of 3.5 leaves 0.5 after the first, so index 1 wins.
    std::size_t i = static_cast<std::size_t>(
        roulette_wheel(worth.begin(), worth.end(), total, vy::rng) - worth.begin());
    // Worths left from a larger population would point past the individuals.
    if (i >= pop.size())
      throw std::runtime_error("vyRouletteWorthSelect: worths do not match the population");
#ifdef VY_RUNTIME_CHECKS
    if (i >= this->fitnesses.size() || !(this->fitnesses[i] == pop[i].fitness()))
      throw std::runtime_error("vySelectFromWorth: fitnesses are not in sync");
#endif
    return pop[i];
  }

private:
  WorthType total;
};

#endif
