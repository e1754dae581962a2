#ifndef VY_STANDARD_FLIGHT_H
#define VY_STANDARD_FLIGHT_H

#include "vyFlight.h"
#include "vyRealBoundsTable.h"
#include "vyRealVectorBounds.h"

// x := x + v per coordinate, clamped to the position bounds (the caller's,
// not copied; grown to the particle's size when shorter), then the current
// fitness is invalidated. No draws.
template <class Particle>
class vyStandardFlight : public vyFlight<Particle>
{
public:
  explicit vyStandardFlight(vyRealVectorBounds& bounds) : bounds(bounds) {}

  // Final: apply() flies every particle directly, without a virtual call
  // per particle.
  void operator()(Particle& p) final { fly(p); }

  void apply(vyPop<Particle>& pop) override
  {
    for (unsigned i = 0; i < pop.size(); ++i)
      fly(pop[i]);
  }

private:
  void fly(Particle& p)
  {
    const unsigned n = static_cast<unsigned>(p.size());
    bounds.adjust_size(n);
    limits.update(bounds, n);
    for (unsigned j = 0; j < n; ++j)
    {
      double x = p[j] + p.velocities[j];
      limits.clamp(j, x);
      p[j] = x;
    }
    p.invalidate();
  }

  vyRealVectorBounds& bounds;
  vyRealBoundsTable limits;
};

#endif
