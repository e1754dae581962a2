#ifndef VY_SELECT_ONE_H
#define VY_SELECT_ONE_H

#include <type_traits>
#include <utility>

#include "vyPop.h"
#include "vyUF.h"

// The fitness type of an individual, read off its accessor so that any
// genome derived from VY works without naming its template argument.
template <class Individual>
using vyFitnessOf = std::decay_t<decltype(std::declval<const Individual&>().fitness())>;

// Picks one individual of a population. setup() is called once before a
// series of picks on the same population (selectors that precompute use it).
template <class Individual, class WorthType = vyFitnessOf<Individual>>
class vySelectOne : public vyUF<const vyPop<Individual>&, const Individual&> {
 public:
  typedef WorthType worth_type;

  virtual void setup(const vyPop<Individual>&) {}
};

#endif
