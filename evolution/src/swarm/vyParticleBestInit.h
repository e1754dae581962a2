#ifndef VY_PARTICLE_BEST_INIT_H
#define VY_PARTICLE_BEST_INIT_H

#include "vyParticleFunction.h"

// Gives a particle its first best memory.
template <class Particle>
class vyParticleBestInit : public vyParticleFunction<Particle>
{
};

#endif
