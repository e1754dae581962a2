#ifndef VY_SELECTIVE_POPULATOR_H
#define VY_SELECTIVE_POPULATOR_H

#include "vyPopulator.h"
#include "vySelectOne.h"

// Populator whose new parents are picks of a one-individual selector over
// the parents. Building it reserves room for one offspring per parent and
// sets the selector up once.
template <class Individual>
class vySelectivePopulator : public vyPopulator<Individual> {
 public:
  vySelectivePopulator(const vyPop<Individual>& src, vyPop<Individual>& dest,
                       vySelectOne<Individual>& select)
      : vyPopulator<Individual>(src, dest), selector(select) {
    dest.reserve(src.size());
    this->current = dest.size();
    selector.setup(src);
  }

  const Individual& select() override { return selector(this->src); }

 private:
  vySelectOne<Individual>& selector;
};

#endif
