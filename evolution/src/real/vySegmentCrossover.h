#ifndef VY_SEGMENT_CROSSOVER_H
#define VY_SEGMENT_CROSSOVER_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "vyQuadOp.h"
#include "vyRNG.h"
#include "vyRealBaseVectorBounds.h"
#include "vyRealVectorNoBounds.h"

// Blends two parents along the segment through them, one factor f for all
// genes: a := b(1 - f) + a f, b := b f + (1 - f) a. f is drawn in
// [-alpha, 1 + alpha), narrowed so that bounded genes stay in their bounds.
// Draws: one vy::rng.uniform per call. Parents of different sizes throw
// std::runtime_error before the draw, both unchanged. Always returns true.
template <class Individual>
class vySegmentCrossover : public vyQuadOp<Individual>
{
public:
  explicit vySegmentCrossover(const double& alpha = 0.0) : vySegmentCrossover(vyDummyVectorNoBounds, alpha) {}

  // Bounds not owned.
  vySegmentCrossover(vyRealBaseVectorBounds& bounds, const double& alpha)
    : bounds(bounds), alpha(alpha), range(1 + 2 * alpha)
  {
    if (!(alpha >= 0))
      throw std::invalid_argument("vySegmentCrossover: alpha must be >= 0, while a value of " +
                                  std::to_string(alpha) + " was detected");
    // An infinite alpha would make every gene NaN.
    if (std::isinf(alpha))
      throw std::invalid_argument("vySegmentCrossover: alpha must be finite, while a value of " +
                                  std::to_string(alpha) + " was detected");
  }

  virtual std::string className() const { return "vySegmentCrossover"; }

  virtual bool operator()(Individual& a, Individual& b)
  {
    if (a.size() != b.size())
      throw std::runtime_error("Parents of different sizes (" + std::to_string(a.size()) + " and " +
                               std::to_string(b.size()) + ") in vySegmentCrossover");
    double f;
    if (alpha == 0.0)
      f = vy::rng.uniform(range) - alpha;
    else
    {
      double fMin = -alpha;
      double fMax = 1 + alpha;
      for (unsigned i = 0; i < a.size(); ++i)
      {
        if (a[i] == b[i])
          continue;
        const double lo = std::min(a[i], b[i]);
        const double hi = std::max(a[i], b[i]);
        const double len = hi - lo;
        if (bounds.isMinBounded(i))
        {
          fMin = std::max(fMin, (bounds.minimum(i) - lo) / len);
          fMax = std::min(fMax, (hi - bounds.minimum(i)) / len);
        }
        if (bounds.isMaxBounded(i))
        {
          fMax = std::min(fMax, (bounds.maximum(i) - lo) / len);
          fMin = std::max(fMin, (hi - bounds.maximum(i)) / len);
        }
      }
      f = fMin + (fMax - fMin) * vy::rng.uniform();
    }
    for (unsigned i = 0; i < a.size(); ++i)
    {
      const double ai = a[i];
      const double bi = b[i];
      a[i] = bi * (1 - f) + ai * f;
      b[i] = bi * f + (1 - f) * ai;
    }
    return true;
  }

private:
  vyRealBaseVectorBounds& bounds;
  double alpha;
  double range;
};

#endif
