/*
 * Swarm-wide calls walk the particles in index order and hand each one to the per-particle
 * virtuals, so a subclass need only define the single-particle step.
 */
#ifndef VY_VELOCITY_H
#define VY_VELOCITY_H

#include "vyBF.h"
#include "vyPop.h"
#include "vyTopology.h"

// Updates a particle's velocity; the particle's index in the swarm names its
// neighbourhood.
template <class Particle>
class vyVelocity : public vyBF<Particle&, unsigned, void>
{
public:
  virtual void operator()(Particle& p, unsigned index) = 0;

  virtual void apply(vyPop<Particle>& pop)
  {
    for (unsigned i = 0; i < pop.size(); ++i)
      (*this)(pop[i], i);
  }

  // Does nothing unless overridden; a subclass that declares one overload hides the other without
  // a using-declaration.
  virtual void updateNeighborhood(Particle&, unsigned) {}

  virtual void updateNeighborhood(vyPop<Particle>& pop)
  {
    for (unsigned i = 0; i < pop.size(); ++i)
      updateNeighborhood(pop[i], i);
  }

  virtual vyTopology<Particle>& getTopology() = 0;
};

#endif
