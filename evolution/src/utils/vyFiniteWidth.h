#ifndef VY_FINITE_WIDTH_H
#define VY_FINITE_WIDTH_H

#include <cmath>
#include <sstream>
#include <stdexcept>

// The width max - min of bounds already known to be ordered and not NaN.
// Throws std::logic_error "Infinite range in <where>: ..." naming the bounds
// when the width overflows (-1e308 to 1e308) or a bound is infinite: every
// draw or reflection over such a width would be infinite or NaN.
template <class T>
T vyFiniteWidth(T min, T max, const char* where)
{
  const T width = max - min;
  if (std::isinf(width))
  {
    std::ostringstream os;
    os << "Infinite range in " << where << ": the width of [" << min << ", " << max << "] is not a finite number";
    throw std::logic_error(os.str());
  }
  return width;
}

#endif
