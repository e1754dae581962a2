#ifndef VY_REAL_BOUNDS_TABLE_H
#define VY_REAL_BOUNDS_TABLE_H

#include <cstddef>
#include <limits>
#include <vector>

#include "vyRealBaseVectorBounds.h"

// The limits of the first n coordinates of vector bounds in plain arrays, so
// that a loop clamping every coordinate of every particle makes no virtual
// query. refresh() asks the bounds again, and read() too without keeping
// their slots. update() asks them only when a slot holds another bound
// object than at the last call (one pointer per coordinate compared): that
// is right only for bounds whose bound objects are never freed meanwhile (an
// address may come back holding other limits),
// such as a component's own copy. Bounds with fewer slots than n (the
// unbounded object has none) are asked on every update. A coordinate without
// a minimum (maximum) gets -inf (+inf), which no comparison below passes, so
// one clamp serves all.
class vyRealBoundsTable
{
public:
  void update(const vyRealBaseVectorBounds& bounds, unsigned n)
  {
    if (n <= bounds.size() && source.size() == n)
    {
      bool same = true;
      for (unsigned j = 0; j < n && same; ++j)
        same = source[j] == bounds[j];
      if (same)
        return;
    }
    refresh(bounds, n);
  }

  void refresh(const vyRealBaseVectorBounds& bounds, unsigned n)
  {
    read(bounds, n);
    if (n <= bounds.size())
      source.assign(bounds.begin(), bounds.begin() + n);
  }

  // Asks the bounds without remembering their slots, for a caller that asks
  // again every time: the next update() asks them again too.
  void read(const vyRealBaseVectorBounds& bounds, unsigned n)
  {
    // Cleared first, so that a query that throws leaves a table that the
    // next update() reads again.
    source.clear();
    lo.resize(n);
    hi.resize(n);
    double* const low = lo.data();
    double* const high = hi.data();
    for (unsigned j = 0; j < n; ++j)
    {
      low[j] = bounds.isMinBounded(j) ? bounds.minimum(j) : -std::numeric_limits<double>::infinity();
      high[j] = bounds.isMaxBounded(j) ? bounds.maximum(j) : std::numeric_limits<double>::infinity();
    }
  }

  // A value under the minimum becomes the minimum; then one over the
  // maximum becomes the maximum.
  void clamp(unsigned j, double& x) const { x = clamp(x, lo[j], hi[j]); }

  static double clamp(double x, double low, double high)
  {
    x = low > x ? low : x;
    return x > high ? high : x;
  }

  const double* lows() const { return lo.data(); }
  const double* highs() const { return hi.data(); }

private:
  std::vector<const vyRealBounds*> source;
  std::vector<double> lo;
  std::vector<double> hi;
};

#endif
