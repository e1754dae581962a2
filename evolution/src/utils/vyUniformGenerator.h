#ifndef VY_UNIFORM_GENERATOR_H
#define VY_UNIFORM_GENERATOR_H

#include <stdexcept>
#include <type_traits>

#include "vyFiniteWidth.h"
#include "vyRNG.h"
#include "vyRndGenerator.h"

// Values uniform in [min, max).
template <class T>
class vyUniformGenerator : public vyRndGenerator<T>
{
public:
  vyUniformGenerator(T min, T max, vyRng& generator = vy::rng)
    : minimum(min), range(max - min), gen(generator)
  {
    if (min > max)
      throw std::logic_error("Min is greater than Max in uniform_generator");
    // A width that overflows (-1e308 to 1e308) or a NaN bound would draw
    // nothing but inf and NaN.
    if constexpr (std::is_floating_point<T>::value)
    {
      if (min != min || max != max)
        throw std::logic_error("Min or Max is not a number in uniform_generator");
      vyFiniteWidth(min, max, "uniform_generator");
    }
  }

  // For an integer T the cast drops the fraction: with min 3 and max 7, a draw of 3.9 gives 6.
  virtual T operator()() { return minimum + static_cast<T>(gen.uniform(range)); }

private:
  T minimum;
  T range;
  vyRng& gen;
};

#endif
