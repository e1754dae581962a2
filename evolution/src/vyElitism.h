#ifndef VY_ELITISM_H
#define VY_ELITISM_H

#include <cstdint>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "vyMerge.h"

// Appends copies of the best of the source (a rate of its size, or a count)
// to the destination.
template <class Individual>
class vyElitism : public vyMerge<Individual>
{
public:
  // The range tests are written so that a NaN value fails them.
  vyElitism(double value, bool interpretAsRate = true) : rate(0.0), count(0)
  {
    if (interpretAsRate)
    {
      if (!(value >= 0.0 && value <= 1.0))
        throw std::logic_error("vyElitism: rate shoud be in [0,1]");
      rate = value;
    }
    else
    {
      if (!(value >= 0.0))
        throw std::logic_error("Negative number of offspring in vyElitism!");
      // Converting a value beyond the counter's range is undefined; such a
      // count is capped (and then refused as larger than any population).
      count = value >= 4294967295.0 ? UINT32_MAX : static_cast<std::uint32_t>(value);
      if (static_cast<double>(count) != value)
        std::cout << "Warning: Number of guys to merge in vyElitism was rounded";
    }
  }

  void operator()(const vyPop<Individual>& source, vyPop<Individual>& destination) override
  {
    std::size_t n;
    if (count == 0)
    {
      if (rate == 0.0)
        return;
      n = static_cast<std::size_t>(rate * source.size());
    }
    else
      n = count;
    if (n > source.size())
      throw std::logic_error("Elite larger than population");

    destination.reserve(destination.size() + n);
    if (n == source.size())
    {
      // The whole source is the elite: nothing to order.
      for (std::size_t i = 0; i < n; ++i)
        destination.push_back(source[i]);
      return;
    }
    std::vector<const Individual*> result;
    source.nth_element(static_cast<int>(n), result);
    for (std::size_t i = 0; i < n; ++i)
      destination.push_back(*result[i]);
  }

private:
  double rate;
  std::uint32_t count;
};

#endif
