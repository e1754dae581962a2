#ifndef VY_REAL_INTERVAL_H
#define VY_REAL_INTERVAL_H

#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>

#include "vyFiniteWidth.h"
#include "vyRealBounds.h"

// The closed interval [min, max]. The range must be positive and finite: a
// NaN end makes max - min NaN and is refused like an empty range, and so is
// a width that overflows to infinity (draws in it would be NaN or infinite),
// since no draw or reflection can make sense of either.
class vyRealInterval : public vyRealBounds
{
public:
  vyRealInterval(double min, double max) : repMinimum(min), repMaximum(max), repRange(max - min)
  {
    if (!(repRange > 0))
      throw std::logic_error("Void range in vyRealBounds");
    vyFiniteWidth(min, max, "vyRealBounds");
  }

  bool isBounded() const override { return true; }
  bool hasNoBoundAtAll() const override { return false; }
  bool isMinBounded() const override { return true; }
  bool isMaxBounded() const override { return true; }

  bool isInBounds(double x) const override { return !(x < repMinimum || x > repMaximum); }

  void truncate(double& x) const override
  {
    if (x < repMinimum)
      x = repMinimum;
    else if (x > repMaximum)
      x = repMaximum;
  }

  // Reflection at both ends, period 2 * range; a value too far out for the
  // period arithmetic to mean anything is replaced by a draw.
  void foldsInBounds(double& x) const override
  {
    if (std::fabs(x) > 1e9)
    {
      x = uniform(vy::rng);
      return;
    }
    const double period = 2 * range();
    if (x > maximum())
    {
      x -= std::trunc((x - minimum()) / period) * period;
      if (x > maximum())
        x = 2 * maximum() - x;
    }
    if (x < minimum())
    {
      x += std::trunc((maximum() - x) / period) * period;
      if (x < minimum())
        x = 2 * minimum() - x;
    }
  }

  double minimum() const override { return repMinimum; }
  double maximum() const override { return repMaximum; }
  double range() const override { return repRange; }
  double uniform(vyRng& rng) const override { return repMinimum + repRange * rng.uniform(); }

  vyRealBounds* dup() const override { return new vyRealInterval(*this); }

  void printOn(std::ostream& os) const override { os << "[" << repMinimum << "," << repMaximum << "]"; }
  void readFrom(std::istream&) override { throw std::runtime_error("Should not use vyRealInterval::readFrom"); }

private:
  double repMinimum;
  double repMaximum;
  double repRange;
};

#endif
