#ifndef VY_REAL_VECTOR_NO_BOUNDS_H
#define VY_REAL_VECTOR_NO_BOUNDS_H

#include <ostream>
#include <stdexcept>
#include <vector>

#include "vyRealBaseVectorBounds.h"

// Bounds that bound no coordinate, whatever its index: it holds no slot and
// never indexes. Asking it for a limit or a draw is a caller error.
class vyRealVectorNoBounds : public vyRealBaseVectorBounds
{
public:
  bool isBounded(unsigned) const override { return false; }
  bool isBounded() const override { return false; }
  bool hasNoBoundAtAll(unsigned) const override { return true; }
  bool hasNoBoundAtAll() const override { return true; }
  bool isMinBounded(unsigned) const override { return false; }
  bool isMaxBounded(unsigned) const override { return false; }
  void foldsInBounds(unsigned, double&) const override {}
  void foldsInBounds(std::vector<double>&) const override {}
  void truncate(unsigned, double&) const override {}
  void truncate(std::vector<double>&) const override {}
  bool isInBounds(unsigned, double) const override { return true; }
  bool isInBounds(std::vector<double>) const override { return true; }
  double minimum(unsigned) const override { throw std::logic_error("Trying to get minimum of unbounded vyRealVectorNoBounds"); }
  double maximum(unsigned) const override { throw std::logic_error("Trying to get maximum of unbounded vyRealVectorNoBounds"); }
  double range(unsigned) const override { throw std::logic_error("Trying to get range of unbounded vyRealVectorNoBounds"); }
  double averageRange() const override { throw std::logic_error("Trying to get range of unbounded vyRealVectorNoBounds"); }
  double uniform(unsigned, vyRng&) const override
  {
    throw std::logic_error("Trying to draw uniformly in unbounded vyRealVectorNoBounds");
  }
  void printOn(std::ostream&) const override {}
};

// The one process-wide unbounded object, default bounds of the real
// operators. It has no state, so threads may share it.
extern vyRealVectorNoBounds vyDummyVectorNoBounds;

#endif
