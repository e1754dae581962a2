/*
 * Copies selected parents into the offspring, then alters those copies in place, so the parents
 * stay unchanged.
 */
#ifndef VY_SELECT_TRANSFORM_H
#define VY_SELECT_TRANSFORM_H

#include "vyBreed.h"
#include "vySelect.h"
#include "vyTransform.h"

// Breeding as selection of the offspring followed by an in-place transform.
template <class Individual>
class vySelectTransform : public vyBreed<Individual> {
 public:
  vySelectTransform(vySelect<Individual>& s, vyTransform<Individual>& t) : select(s), transform(t) {}

  void operator()(const vyPop<Individual>& parents, vyPop<Individual>& offspring) override {
    // Selection must come first: the transform works only on what it left in offspring.
    select(parents, offspring);
    transform(offspring);
  }

 private:
  vySelect<Individual>& select;
  vyTransform<Individual>& transform;
};

#endif
