#ifndef VY_SOCIAL_NEIGHBORHOOD_H
#define VY_SOCIAL_NEIGHBORHOOD_H

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "vyNeighborhood.h"

// A neighbourhood as a list of member indices, in the order added.
// Membership is a linear search of the whole list.
template <class Particle>
class vySocialNeighborhood : public vyNeighborhood<Particle>
{
public:
  vySocialNeighborhood() {}

  void put(unsigned index) override { indices.push_back(index); }

  bool contains(unsigned index) override
  {
    for (std::uint32_t member : indices)
      if (member == index)
        return true;
    return false;
  }

  unsigned size() override { return static_cast<unsigned>(indices.size()); }

  unsigned get(unsigned k) override
  {
    if (k >= indices.size())
      throw std::runtime_error(" Invalid indice in vySocialNeighborhood ");
    return indices[k];
  }

  Particle& best() override { return bestParticle; }
  void best(Particle particle) override { bestParticle = particle; }
  // The same as best(particle), without the copy the interface's by-value
  // argument makes: assigning reuses the stored particle's storage.
  void keepBest(const Particle& particle) { bestParticle = particle; }

private:
  std::vector<std::uint32_t> indices;
  Particle bestParticle;
};

#endif
