#ifndef VY_PARTICLE_FUNCTION_H
#define VY_PARTICLE_FUNCTION_H

#include "vyPop.h"
#include "vyUF.h"

// A function of one particle that also runs over a whole swarm, particle by
// particle in index order.
template <class Particle>
class vyParticleFunction : public vyUF<Particle&, void>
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
