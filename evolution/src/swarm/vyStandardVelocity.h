#ifndef VY_STANDARD_VELOCITY_H
#define VY_STANDARD_VELOCITY_H

#include <stdexcept>
#include <string>

#include "vyRNG.h"
#include "vyRealBoundModifier.h"
#include "vyRealBoundsTable.h"
#include "vyRealVectorBounds.h"
#include "vyTopology.h"
#include "vyVelocity.h"

// v := (w v + r1 (b - x)) + r2 (g - x) per coordinate, with b the particle's
// best position, g its neighbourhood best's position, r1 = u1 c1 and
// r2 = u2 c2; then clamped to the velocity bounds. Draws: u1 then u2 from
// vy::rng.uniform(), two per particle. w, c1 and c2 are the caller's and read
// at every update. The bounds are a copy of the caller's, taken at
// construction. The bound modifier is kept for components that want one; the
// update does not call it.
template <class Particle>
class vyStandardVelocity : public vyVelocity<Particle>
{
public:
  vyStandardVelocity(vyTopology<Particle>& topology, const double& weight, const double& c1, const double& c2,
                     vyRealVectorBounds& bounds)
    : topology(topology), weight(weight), c1(c1), c2(c2), bounds(bounds), bndsModifier(dummyModifier)
  {
  }

  vyStandardVelocity(vyTopology<Particle>& topology, const double& weight, const double& c1, const double& c2,
                     vyRealVectorBounds& bounds, vyRealBoundModifier& modifier)
    : topology(topology), weight(weight), c1(c1), c2(c2), bounds(bounds), bndsModifier(modifier)
  {
  }

  // Final: apply() runs this update directly, without a virtual call per
  // particle, so a class that wants another update derives from vyVelocity.
  void operator()(Particle& p, unsigned index) final { move(p, index); }

  void apply(vyPop<Particle>& pop) override
  {
    for (unsigned i = 0; i < pop.size(); ++i)
      move(pop[i], i);
  }

  void updateNeighborhood(Particle& p, unsigned index) override { topology.updateNeighborhood(p, index); }

  // The topology's own pass: the same updates, particle by particle in order.
  void updateNeighborhood(vyPop<Particle>& pop) override { topology.updateNeighborhood(pop); }

  vyTopology<Particle>& getTopology() override { return topology; }

private:
  void move(Particle& p, unsigned index)
  {
    const double r1 = vy::rng.uniform() * c1;
    const double r2 = vy::rng.uniform() * c2;
    const unsigned n = static_cast<unsigned>(p.size());
    bounds.adjust_size(n);
    limits.update(bounds, n);
    const Particle& g = topology.best(index);
    if (g.size() < n)
      throw std::runtime_error("a neighborhood best of " + std::to_string(g.size()) + " positions for a particle of " +
                               std::to_string(n) + " in vyStandardVelocity");
    const double w = weight;
    for (unsigned j = 0; j < n; ++j)
    {
      double v = (w * p.velocities[j] + r1 * (p.bestPositions[j] - p[j])) + r2 * (g[j] - p[j]);
      limits.clamp(j, v);
      p.velocities[j] = v;
    }
  }

  vyTopology<Particle>& topology;
  const double& weight;
  const double& c1;
  const double& c2;
  vyRealVectorBounds bounds;
  vyDummyRealBoundModifier dummyModifier;
  vyRealBoundModifier& bndsModifier;
  vyRealBoundsTable limits;
};

#endif
