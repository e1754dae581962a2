#ifndef VY_SGA_TRANSFORM_H
#define VY_SGA_TRANSFORM_H

#include "vyInvalidateMonOp.h"
#include "vyInvalidateQuadOp.h"
#include "vyRNG.h"
#include "vyTransform.h"

// Crossover of consecutive pairs, then mutation of every individual, each
// with its own probability. All crossover draws come before the mutation
// draws, so a run is reproducible from the seed.
template <class Individual>
class vySGATransform : public vyTransform<Individual> {
 public:
  vySGATransform(vyQuadOp<Individual>& c, double cRate, vyMonOp<Individual>& m, double mRate)
      : cross(c), crossoverRate(cRate), mutate(m), mutationRate(mRate) {}

  void operator()(vyPop<Individual>& pop) override {
    for (unsigned i = 0; i < pop.size() / 2; ++i)
      if (vy::rng.flip(crossoverRate)) cross(pop[2 * i], pop[2 * i + 1]);
    for (unsigned i = 0; i < pop.size(); ++i)
      if (vy::rng.flip(mutationRate)) mutate(pop[i]);
  }

 private:
  vyInvalidateQuadOp<Individual> cross;
  double crossoverRate;
  vyInvalidateMonOp<Individual> mutate;
  double mutationRate;
};

#endif
