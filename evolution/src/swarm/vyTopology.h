#ifndef VY_TOPOLOGY_H
#define VY_TOPOLOGY_H

#include "vyPop.h"

// Which particles of a swarm inform one another: each particle's
// neighbourhood best, and the best of them all. A topology is a population
// of particles for topologies that keep some; the linear one keeps none.
template <class Particle>
class vyTopology : public vyPop<Particle>
{
public:
  using vyPop<Particle>::printOn;

  virtual void setup(const vyPop<Particle>& pop) = 0;
  // After particle p, of index i in the swarm, has been evaluated.
  virtual void updateNeighborhood(Particle& p, unsigned i) = 0;
  virtual void updateNeighborhood(vyPop<Particle>& pop)
  {
    for (unsigned i = 0; i < pop.size(); ++i)
      updateNeighborhood(pop[i], i);
  }
  // The neighbourhood best of particle i.
  virtual Particle& best(unsigned i) = 0;
  // The neighbourhood best with the highest best fitness (lowest index on
  // ties).
  virtual Particle& globalBest(const vyPop<Particle>& pop)
  {
    unsigned chosen = 0;
    for (unsigned i = 1; i < pop.size(); ++i)
      if (best(i).best() > best(chosen).best())
        chosen = i;
    return best(chosen);
  }
  // The neighbourhoods, on standard output.
  virtual void printOn() {}
};

#endif
