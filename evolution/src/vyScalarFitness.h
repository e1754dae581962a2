#ifndef VY_SCALAR_FITNESS_H
#define VY_SCALAR_FITNESS_H

#include <functional>
#include <istream>
#include <ostream>
#include <type_traits>

#include "vyExactText.h"

// One number ordered by Compare. With std::greater a larger value is worse,
// so the fitness is minimised. It converts to and from the number so that
// statistics can do plain arithmetic on it.
template <class ScalarType, class Compare = std::less<ScalarType> >
class vyScalarFitness
{
public:
  vyScalarFitness() : value() {}
  vyScalarFitness(const ScalarType& v) : value(v) {}

  vyScalarFitness& operator=(const ScalarType& v)
  {
    value = v;
    return *this;
  }

  operator ScalarType() const { return value; }

  vyScalarFitness& operator+=(const ScalarType& v) { value += v; return *this; }
  vyScalarFitness& operator-=(const ScalarType& v) { value -= v; return *this; }
  vyScalarFitness& operator*=(const ScalarType& v) { value *= v; return *this; }
  vyScalarFitness& operator/=(const ScalarType& v) { value /= v; return *this; }

  // The comparisons are by fitness order, not numeric order. The mixed forms
  // take any plain number exactly, otherwise the built-in comparison of the
  // converted value would be an equally good candidate and the call
  // ambiguous.
  friend bool operator<(const vyScalarFitness& a, const vyScalarFitness& b) { return Compare()(a.value, b.value); }
  friend bool operator>(const vyScalarFitness& a, const vyScalarFitness& b) { return Compare()(b.value, a.value); }
  friend bool operator<=(const vyScalarFitness& a, const vyScalarFitness& b) { return !Compare()(b.value, a.value); }
  friend bool operator>=(const vyScalarFitness& a, const vyScalarFitness& b) { return !Compare()(a.value, b.value); }

  template <class T, class = typename std::enable_if<std::is_arithmetic<T>::value>::type>
  friend bool operator<(const vyScalarFitness& a, const T& b) { return a < vyScalarFitness(static_cast<ScalarType>(b)); }
  template <class T, class = typename std::enable_if<std::is_arithmetic<T>::value>::type>
  friend bool operator<(const T& a, const vyScalarFitness& b) { return vyScalarFitness(static_cast<ScalarType>(a)) < b; }
  template <class T, class = typename std::enable_if<std::is_arithmetic<T>::value>::type>
  friend bool operator>(const vyScalarFitness& a, const T& b) { return a > vyScalarFitness(static_cast<ScalarType>(b)); }
  template <class T, class = typename std::enable_if<std::is_arithmetic<T>::value>::type>
  friend bool operator>(const T& a, const vyScalarFitness& b) { return vyScalarFitness(static_cast<ScalarType>(a)) > b; }
  template <class T, class = typename std::enable_if<std::is_arithmetic<T>::value>::type>
  friend bool operator<=(const vyScalarFitness& a, const T& b) { return a <= vyScalarFitness(static_cast<ScalarType>(b)); }
  template <class T, class = typename std::enable_if<std::is_arithmetic<T>::value>::type>
  friend bool operator<=(const T& a, const vyScalarFitness& b) { return vyScalarFitness(static_cast<ScalarType>(a)) <= b; }
  template <class T, class = typename std::enable_if<std::is_arithmetic<T>::value>::type>
  friend bool operator>=(const vyScalarFitness& a, const T& b) { return a >= vyScalarFitness(static_cast<ScalarType>(b)); }
  template <class T, class = typename std::enable_if<std::is_arithmetic<T>::value>::type>
  friend bool operator>=(const T& a, const vyScalarFitness& b) { return vyScalarFitness(static_cast<ScalarType>(a)) >= b; }

private:
  ScalarType value;
};

template <class ScalarType, class Compare>
std::ostream& operator<<(std::ostream& os, const vyScalarFitness<ScalarType, Compare>& f)
{
  return os << static_cast<ScalarType>(f);
}

// The full text of the number, which reads back to the same value (state
// files); operator<< keeps the stream's precision.
template <class ScalarType, class Compare>
void vyPrintExact(std::ostream& os, const vyScalarFitness<ScalarType, Compare>& f)
{
  vyPrintExact(os, static_cast<ScalarType>(f));
}

// A value that does not convert leaves the old one. Infinite and NaN values
// read back too, as vyPrintExact writes them.
template <class ScalarType, class Compare>
std::istream& operator>>(std::istream& is, vyScalarFitness<ScalarType, Compare>& f)
{
  ScalarType v;
  if (vyReadExact(is, v))
    f = v;
  return is;
}

// True when the individual type prefers smaller fitness values.
template <class Individual>
bool minimizing_fitness()
{
  Individual a, b;
  a.fitness(1);
  b.fitness(0);
  return a < b;
}

#endif
