/*
 * Abstract initialiser that changes the particle in place; a subclass that does not override
 * className reports this base's name.
 */
#ifndef VY_VELOCITY_INIT_H
#define VY_VELOCITY_INIT_H

#include <string>

#include "vyInit.h"

// Gives a particle its first velocities.
template <class Particle>
class vyVelocityInit : public vyInit<Particle>
{
public:
  virtual void operator()(Particle& p) = 0;
  virtual std::string className() const { return "vyVelocityInit"; }
};

#endif
