#ifndef VY_STANDARD_FLIGHT_H
#define VY_STANDARD_FLIGHT_H

#include <cstddef>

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
  void operator()(Particle& p) final
  {
    prepare(p.size());
    fly(p);
  }

  // Nothing but this pass touches the bounds meanwhile, so they are grown
  // and their table read once per particle size, not once per particle.
  void apply(vyPop<Particle>& pop) override
  {
    std::size_t prepared = 0;
    const unsigned count = static_cast<unsigned>(pop.size());
    for (unsigned i = 0; i < count; ++i)
    {
      if (i == 0 || pop[i].size() != prepared)
        prepare(prepared = pop[i].size());
      fly(pop[i]);
    }
  }

private:
  // The bounds are the caller's, who may give them new values between
  // passes (freeing intervals whose addresses new ones may take), so the
  // table is read afresh rather than kept by address.
  void prepare(std::size_t n)
  {
    bounds.adjust_size(static_cast<unsigned>(n));
    limits.read(bounds, static_cast<unsigned>(n));
  }

  void fly(Particle& p)
  {
    step(static_cast<unsigned>(p.size()), p.data(), p.velocities.data(), limits.lows(), limits.highs());
    p.invalidate();
  }

  // Positions and velocities are distinct arrays; saying so spares the short
  // loop the compiler's overlap checks.
  static void step(unsigned n, double* __restrict x, const double* __restrict v, const double* __restrict lo,
                   const double* __restrict hi)
  {
    for (unsigned j = 0; j < n; ++j)
      x[j] = vyRealBoundsTable::clamp(x[j] + v[j], lo[j], hi[j]);
  }

  vyRealVectorBounds& bounds;
  vyRealBoundsTable limits;
};

#endif
