#ifndef VY_FIRST_IS_BEST_INIT_H
#define VY_FIRST_IS_BEST_INIT_H

#include "vyParticleBestInit.h"

// The current position and fitness become the best ones; throws
// "invalid fitness in PO" for a particle not evaluated yet.
template <class Particle>
class vyFirstIsBestInit : public vyParticleBestInit<Particle>
{
public:
  void operator()(Particle& p) override
  {
    const auto fitness = p.fitness();
    p.bestPositions.assign(p.begin(), p.end());
    p.best(fitness);
  }
};

#endif
