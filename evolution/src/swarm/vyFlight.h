#ifndef VY_FLIGHT_H
#define VY_FLIGHT_H

#include "vyPop.h"
#include "vyUF.h"

// Moves a particle by its velocity.
template <class Particle>
class vyFlight : public vyUF<Particle&, void>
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
