#ifndef VY_PARETO_FITNESS_H
#define VY_PARETO_FITNESS_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "vyExactText.h"
#include "vyOrderSafeSort.h"

// One value per objective, judged lexicographically with a tolerance: the
// first objective on which two fitnesses differ by more than
// Traits::tolerance() decides, in its direction (Traits::maximizing(i)); a
// difference exactly equal to the tolerance counts as equal. This is not
// Pareto dominance, which only the front sorting uses.
//
// The order is not a strict weak ordering: at tolerance 1e-6, (0,10) <
// (6e-7,5) < (1.2e-6,0) < (0,10). Populations of such individuals therefore
// sort with an algorithm that copes with it (vyStrictWeakFitness below).
//
// Traits: static nObjectives(), maximizing(int), tolerance().
template <class Traits>
class vyParetoFitness : public std::vector<double>
{
public:
  typedef Traits fitness_traits;

  vyParetoFitness() : std::vector<double>(Traits::nObjectives(), 0.0) {}
  vyParetoFitness(std::initializer_list<double> values) : std::vector<double>(values) {}
  explicit vyParetoFitness(const std::vector<double>& values) : std::vector<double>(values) {}

  static unsigned nObjectives() { return Traits::nObjectives(); }
  static bool maximizing(int i) { return Traits::maximizing(i); }
  static double tolerance() { return Traits::tolerance(); }

  // True when this fitness is worse than `other`.
  bool operator<(const vyParetoFitness& other) const
  {
    const double tol = Traits::tolerance();
    const unsigned n = Traits::nObjectives();
    // A value resized by hand, or made before the objectives were set, would
    // otherwise be read past its end.
    if (this->size() < n || other.size() < n)
      throw std::out_of_range("vyParetoFitness: " + std::to_string(std::min(this->size(), other.size()))
                              + " values compared on " + std::to_string(n) + " objectives");
    for (unsigned i = 0; i < n; ++i)
    {
      double x = (*this)[i];
      double y = other[i];
      if (!Traits::maximizing(static_cast<int>(i)))
      {
        x = -x;
        y = -y;
      }
      if (std::fabs(x - y) > tol)
        return x < y;
    }
    return false;
  }
};

template <class Traits>
struct vyStrictWeakFitness<vyParetoFitness<Traits> > : std::false_type
{
};

// Every value, each followed by a blank.
template <class Traits>
std::ostream& operator<<(std::ostream& os, const vyParetoFitness<Traits>& f)
{
  for (std::size_t i = 0; i < f.size(); ++i)
    os << f[i] << ' ';
  return os;
}

// The same text with every value in full, so that it reads back the same.
template <class Traits>
void vyPrintExact(std::ostream& os, const vyParetoFitness<Traits>& f)
{
  for (std::size_t i = 0; i < f.size(); ++i)
  {
    vyPrintExact(os, f[i]);
    os << ' ';
  }
}

// nObjectives() values; a failed read shows on the stream.
template <class Traits>
std::istream& operator>>(std::istream& is, vyParetoFitness<Traits>& f)
{
  f.assign(Traits::nObjectives(), 0.0);
  for (std::size_t i = 0; i < f.size(); ++i)
    vyReadExact(is, f[i]);
  return is;
}

#endif
