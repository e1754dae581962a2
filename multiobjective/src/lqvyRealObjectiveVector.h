#ifndef LQVY_REAL_OBJECTIVE_VECTOR_H
#define LQVY_REAL_OBJECTIVE_VECTOR_H

#include <istream>
#include <ostream>
#include <vector>

#include "vyExactText.h"

// One double per objective; the count (and the directions) come from the
// traits, which offer static nObjectives(), minimizing(int) and
// maximizing(int). A class of its own, so that its tab-separated text form
// is the only one its stream operators can mean.
template <class ObjectiveVectorTraits>
class lqvyRealObjectiveVector : public std::vector<double>
{
public:
  typedef ObjectiveVectorTraits Traits;

  lqvyRealObjectiveVector() : std::vector<double>(ObjectiveVectorTraits::nObjectives(), 0.0) {}
  explicit lqvyRealObjectiveVector(const std::vector<double>& v) : std::vector<double>(v) {}

  static unsigned nObjectives() { return ObjectiveVectorTraits::nObjectives(); }
};

// Every value followed by a tab.
template <class Traits>
std::ostream& operator<<(std::ostream& os, const lqvyRealObjectiveVector<Traits>& v)
{
  for (double x : v)
    os << x << '\t';
  return os;
}

// The same text with every value in full, so that it reads back the same.
template <class Traits>
void vyPrintExact(std::ostream& os, const lqvyRealObjectiveVector<Traits>& v)
{
  for (double x : v)
  {
    vyPrintExact(os, x);
    os << '\t';
  }
}

// Exactly nObjectives() values, whatever the line holds after them; a
// failed read shows on the stream.
template <class Traits>
std::istream& operator>>(std::istream& is, lqvyRealObjectiveVector<Traits>& v)
{
  v.assign(Traits::nObjectives(), 0.0);
  for (double& x : v)
    vyReadExact(is, x);
  return is;
}

#endif
