#ifndef VY_NEIGHBORHOOD_H
#define VY_NEIGHBORHOOD_H

// A group of particles, named by their index in the swarm, with a copy of
// the best particle seen among them.
template <class Particle>
class vyNeighborhood
{
public:
  virtual void put(unsigned index) = 0;
  virtual bool contains(unsigned index) = 0;
  virtual unsigned size() = 0;
  // The k-th member's index.
  virtual unsigned get(unsigned k) = 0;
  virtual Particle& best() = 0;
  // Stores a copy.
  virtual void best(Particle particle) = 0;
  virtual ~vyNeighborhood() {}
};

#endif
