#ifndef VY_REAL_VECTOR_BOUNDS_H
#define VY_REAL_VECTOR_BOUNDS_H

#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

#include "vyPersistent.h"
#include "vyRealBaseVectorBounds.h"

// Bounds made of intervals it creates itself: the k-th owned interval stands
// for factor[k] consecutive coordinates. It owns those intervals: a copy
// duplicates them (its coordinates point at its own copies) and the
// destructor deletes them, so a copy outlives the original safely.
class vyRealVectorBounds : public vyRealBaseVectorBounds, public vyPersistent
{
public:
  // dim coordinates, all in [min, max].
  vyRealVectorBounds(unsigned dim, double min, double max);
  vyRealVectorBounds(const vyRealVectorBounds& other);
  vyRealVectorBounds& operator=(const vyRealVectorBounds& other);
  ~vyRealVectorBounds() override;

  // At least n coordinates afterwards: missing ones repeat the last
  // coordinate's bounds; n up to the current number changes nothing. Growing
  // bounds without coordinates throws std::logic_error.
  void adjust_size(unsigned n)
  {
    if (n > size())
      grow(n);
  }

  void printOn(std::ostream& os) const override { vyRealBaseVectorBounds::printOn(os); }
  // Bounds are built by the program, not read back.
  void readFrom(std::istream&) override;

private:
  void grow(unsigned n);
  void swap(vyRealVectorBounds& other);

  std::vector<std::uint32_t> factor;
  std::vector<vyRealBounds*> ownedBounds;
};

#endif
