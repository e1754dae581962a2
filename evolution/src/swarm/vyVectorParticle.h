#ifndef VY_VECTOR_PARTICLE_H
#define VY_VECTOR_PARTICLE_H

#include <cstddef>
#include <istream>
#include <ostream>
#include <vector>

#include "PO.h"
#include "vyGenesText.h"
#include "vyReadCount.h"
#include "vyVector.h"

// A particle of vectors: its elements are the current positions, and it
// keeps the best positions visited and the velocities, all three of one
// length. Text form: best fitness, a blank, the size, the best positions.
template <class F, class PositionType, class VelocityType>
class vyVectorParticle : public PO<F>, public std::vector<PositionType>
{
public:
  typedef PositionType AtomType;
  typedef VelocityType VelocityAtomType;
  typedef std::vector<PositionType> ContainerType;

  explicit vyVectorParticle(unsigned size = 0, PositionType position = PositionType(),
                            VelocityType velocity = VelocityType(), PositionType bestPosition = PositionType())
    : PO<F>(), std::vector<PositionType>(size, position), bestPositions(size, bestPosition),
      velocities(size, velocity)
  {
  }

  // Beats the standard vector's operator<, which would compare positions.
  bool operator<(const vyVectorParticle& other) const { return PO<F>::operator<(other); }

  // All three vectors alike; new entries are 0.
  void resize(std::size_t n)
  {
    std::vector<PositionType>::resize(n);
    bestPositions.resize(n);
    velocities.resize(n);
  }

  virtual void printOn(std::ostream& os) const
  {
    PO<F>::printOn(os);
    vyPrintGenes(os, bestPositions);
  }

  // Reads back what printOn writes. Positions and velocities come back 0
  // and the current fitness invalid, since the text does not hold them. A
  // size that does not parse or is absurd, or a best position that does
  // not convert, fails the stream and leaves the particle as it was.
  virtual void readFrom(std::istream& is)
  {
    vyVectorParticle read(*this);
    read.PO<F>::readFrom(is);
    if (!is)
      return;
    std::size_t count = 0;
    if (!vyReadCount(is, vyVector<F, PositionType>::maxGenes, count))
      return;
    static_cast<std::vector<PositionType>&>(read).assign(count, PositionType());
    read.velocities.assign(count, VelocityType());
    read.bestPositions.resize(count);
    for (std::size_t i = 0; i < count; ++i)
      if (!vyReadExact(is, read.bestPositions[i]))
        return;
    read.invalidate();
    *this = read;
  }

  std::vector<PositionType> bestPositions;
  std::vector<VelocityType> velocities;
};

#endif
