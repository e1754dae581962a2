#ifndef VY_BEST_FITNESS_H
#define VY_BEST_FITNESS_H

#include <stdexcept>
#include <string>

#include "vyPop.h"

// The greatest fitness of a population under the fitness type's own order,
// found in one pass without reordering the population. Reading an
// unevaluated individual throws "invalid fitness".
template <class Individual>
typename Individual::Fitness vyBestFitnessOf(const vyPop<Individual>& pop, const std::string& who) {
  if (pop.empty()) throw std::runtime_error(who + ": empty population has no best fitness");
  typename Individual::Fitness best = pop[0].fitness();
  for (typename vyPop<Individual>::size_type i = 1; i < pop.size(); ++i)
    if (best < pop[i].fitness()) best = pop[i].fitness();
  return best;
}

#endif
