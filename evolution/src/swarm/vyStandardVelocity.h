#ifndef VY_STANDARD_VELOCITY_H
#define VY_STANDARD_VELOCITY_H

#include <cmath>
#include <cstddef>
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
// at every update; values that are not finite are refused at construction
// (std::invalid_argument). The bounds are a copy of the caller's, taken at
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
    checkCoefficients();
  }

  vyStandardVelocity(vyTopology<Particle>& topology, const double& weight, const double& c1, const double& c2,
                     vyRealVectorBounds& bounds, vyRealBoundModifier& modifier)
    : topology(topology), weight(weight), c1(c1), c2(c2), bounds(bounds), bndsModifier(modifier)
  {
    checkCoefficients();
  }

  // Final: apply() runs this update directly, without a virtual call per
  // particle, so a class that wants another update derives from vyVelocity.
  void operator()(Particle& p, unsigned index) final
  {
    const double r1 = vy::rng.uniform() * c1;
    const double r2 = vy::rng.uniform() * c2;
    prepare(p.size());
    move(p, static_cast<unsigned>(p.size()), index, r1, r2);
  }

  // The bounds are the velocity's own, so they are grown and their table
  // checked once per particle size in a pass, not once per particle.
  void apply(vyPop<Particle>& pop) override
  {
    std::size_t prepared = 0;
    const unsigned count = static_cast<unsigned>(pop.size());
    for (unsigned i = 0; i < count; ++i)
    {
      const double r1 = vy::rng.uniform() * c1;
      const double r2 = vy::rng.uniform() * c2;
      Particle& p = pop[i];
      const std::size_t n = p.size();
      if (i == 0 || n != prepared)
        prepare(prepared = n);
      move(p, static_cast<unsigned>(n), i, r1, r2);
    }
  }

  void updateNeighborhood(Particle& p, unsigned index) override { topology.updateNeighborhood(p, index); }

  // The topology's own pass: the same updates, particle by particle in order.
  void updateNeighborhood(vyPop<Particle>& pop) override { topology.updateNeighborhood(pop); }

  vyTopology<Particle>& getTopology() override { return topology; }

private:
  // A coefficient that is not a number would make every velocity and
  // position NaN, which no clamp catches and no sort can order.
  void checkCoefficients() const
  {
    const double* values[] = {&weight, &c1, &c2};
    const char* names[] = {"weight", "c1", "c2"};
    for (int k = 0; k < 3; ++k)
      if (!std::isfinite(*values[k]))
        throw std::invalid_argument(std::string("vyStandardVelocity: ") + names[k] +
                                    " must be a finite number, while a value of " + std::to_string(*values[k]) +
                                    " was detected");
  }

  void prepare(std::size_t n)
  {
    bounds.adjust_size(static_cast<unsigned>(n));
    limits.update(bounds, static_cast<unsigned>(n));
  }

  // n: the particle's size.
  void move(Particle& p, unsigned n, unsigned index, double r1, double r2)
  {
    const Particle& g = topology.best(index);
    if (g.size() < n)
      refuseShortBest(g.size(), n);
    step(n, weight, r1, r2, p.velocities.data(), p.bestPositions.data(), p.data(), g.data(), limits.lows(),
         limits.highs());
  }

  // Out of line, so that building the message costs the update nothing.
  [[noreturn]] __attribute__((noinline, cold)) static void refuseShortBest(std::size_t best, unsigned n)
  {
    throw std::runtime_error("a neighborhood best of " + std::to_string(best) + " positions for a particle of " +
                             std::to_string(n) + " in vyStandardVelocity");
  }

  // The arrays are distinct (the neighbourhood best is the topology's own
  // copy): saying so spares the short loop the compiler's overlap checks.
  static void step(unsigned n, double w, double r1, double r2, double* __restrict v, const double* __restrict b,
                   const double* __restrict x, const double* __restrict g, const double* __restrict lo,
                   const double* __restrict hi)
  {
    for (unsigned j = 0; j < n; ++j)
      v[j] = vyRealBoundsTable::clamp((w * v[j] + r1 * (b[j] - x[j])) + r2 * (g[j] - x[j]), lo[j], hi[j]);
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
