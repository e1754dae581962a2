#ifndef VY_VELOCITY_INIT_FIXED_LENGTH_H
#define VY_VELOCITY_INIT_FIXED_LENGTH_H

#include <cstdint>

#include "vyRndGenerator.h"
#include "vyVelocityInit.h"

// Resizes the particle to genomeSize (all three vectors; new entries 0) and
// draws every velocity from the generator, in index order. Positions and
// fitnesses stay as they were.
template <class Particle>
class vyVelocityInitFixedLength : public vyVelocityInit<Particle>
{
public:
  typedef typename Particle::VelocityAtomType VelocityType;

  vyVelocityInitFixedLength(unsigned size, vyRndGenerator<VelocityType>& generator)
    : genomeSize(size), generator(generator)
  {
  }

  void operator()(Particle& p) override
  {
    p.resize(genomeSize);
    for (VelocityType& v : p.velocities)
      v = generator();
  }

private:
  std::uint32_t genomeSize;
  vyRndGenerator<VelocityType>& generator;
};

#endif
