#ifndef VY_NAN_LAST_H
#define VY_NAN_LAST_H

#include <cmath>
#include <functional>
#include <type_traits>

// Orders numbers by Compare (std::less: smallest first, std::greater:
// largest first) and puts NaN after every number, NaNs equal among
// themselves. Compare alone is no strict weak ordering once a NaN takes part,
// and the standard sorts may then read outside their range. Other types are
// ordered by Compare alone.
template <class Compare>
struct vyNanLast
{
  template <class T>
  bool operator()(const T& x, const T& y) const
  {
    if constexpr (std::is_floating_point<T>::value)
    {
      const bool xNan = std::isnan(x), yNan = std::isnan(y);
      if (xNan || yNan)
        return !xNan && yNan;
    }
    return Compare()(x, y);
  }
};

#endif
