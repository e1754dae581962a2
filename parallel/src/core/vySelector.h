#ifndef VY_PARALLEL_VY_SELECTOR_H
#define VY_PARALLEL_VY_SELECTOR_H

#include "selector.h"
#include "vySelectOne.h"

// Fills the emigrants with `howMany` picks of an engine select-one from the
// island's population, in index order. The select-one's setup() runs on the
// source first, as the engine's selectors do, so one that precomputes picks
// from the current population.
template <class Individual, class Container>
class vySelector : public selector<Container> {
public:
  vySelector(vySelectOne<Individual>& select, unsigned int howMany, const Container& source)
      : select(select), howMany(howMany), source(source) {}

  void operator()(Container& emigrants) override {
    emigrants.resize(howMany);
    if (howMany == 0)
      return;
    select.setup(source);
    for (unsigned int i = 0; i < howMany; ++i)
      emigrants[i] = select(source);
  }

private:
  vySelectOne<Individual>& select;
  unsigned int howMany;
  const Container& source;
};

#endif
