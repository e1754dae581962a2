/*
 * Fixes positions and velocities to double, the element type whose arrays vyStandardFlight and
 * vyStandardVelocity pass to their loops.
 */
#ifndef VY_REAL_PARTICLE_H
#define VY_REAL_PARTICLE_H

#include <string>

#include "vyVectorParticle.h"

// The particle of real positions and velocities.
template <class F>
class vyRealParticle : public vyVectorParticle<F, double, double>
{
public:
  // The defaults allow construction without arguments, which vySocialNeighborhood needs for its
  // stored best.
  explicit vyRealParticle(unsigned size = 0, double position = 0.0, double velocity = 0.0,
                          double bestPosition = 0.0)
    : vyVectorParticle<F, double, double>(size, position, velocity, bestPosition)
  {
  }

  virtual std::string className() const { return "vyRealParticle"; }
};

#endif
