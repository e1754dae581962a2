#ifndef VY_FLIGHT_H
#define VY_FLIGHT_H

#include "vyParticleFunction.h"

// Moves a particle by its velocity.
template <class Particle>
class vyFlight : public vyParticleFunction<Particle>
{
};

#endif
