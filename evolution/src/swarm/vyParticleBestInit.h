#ifndef VY_PARTICLE_BEST_INIT_H
#define VY_PARTICLE_BEST_INIT_H

#include "vyPop.h"
#include "vyUF.h"

// Gives a particle its first best memory.
template <class Particle>
class vyParticleBestInit : public vyUF<Particle&, void>
{
public:
  virtual void operator()(Particle& p) = 0;

  virtual void apply(vyPop<Particle>& pop)
  {
    for (unsigned i = 0; i < pop.size(); ++i)
      (*this)(pop[i]);
  }
};

#endif
