#ifndef VY_SELECT_FROM_WORTH_H
#define VY_SELECT_FROM_WORTH_H

#include <vector>

#include "vyPerf2Worth.h"
#include "vySelectOne.h"

// Builds with run-time checks (no NDEBUG) remember the fitnesses the worths
// were computed from, so that picking from a population that changed since
// setup() is caught.
#if !defined(NDEBUG) && !defined(VY_NO_RUNTIME_CHECKS)
#define VY_RUNTIME_CHECKS 1
#endif

// Base of the selectors that pick by worth rather than by fitness.
//
// It derives from the selector interface on the individual's own fitness
// type (not on WorthType) so that a worth-based selector can be handed to
// every breeder and many-individual selector, whatever the fitness type.
template <class Individual, class WorthType = double>
class vySelectFromWorth : public vySelectOne<Individual>
{
public:
  typedef WorthType worth_type;

  explicit vySelectFromWorth(vyPerf2Worth<Individual, WorthType>& p2w) : perf2Worth(p2w) {}

  void setup(const vyPop<Individual>& pop) override
  {
    perf2Worth(pop);
#ifdef VY_RUNTIME_CHECKS
    fitnesses.resize(pop.size());
    for (std::size_t i = 0; i < pop.size(); ++i)
      fitnesses[i] = pop[i].fitness();
#endif
  }

protected:
  vyPerf2Worth<Individual, WorthType>& perf2Worth;
#ifdef VY_RUNTIME_CHECKS
  std::vector<vyFitnessOf<Individual> > fitnesses;
#endif
};

#endif
