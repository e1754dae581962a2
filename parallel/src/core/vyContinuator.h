#ifndef VY_PARALLEL_VY_CONTINUATOR_H
#define VY_PARALLEL_VY_CONTINUATOR_H

#include "continuator.h"
#include "vyContinue.h"
#include "vyPop.h"

// Migrates when an engine criterion says stop: with vyPeriodicContinue of
// period p, at every p-th migration step (the p-th, 2p-th ... checkpoint
// call of the island). Each check() is one call of the criterion.
template <class Individual>
class vyContinuator : public continuator {
public:
  vyContinuator(vyContinue<Individual>& cont, const vyPop<Individual>& pop) : cont(cont), pop(pop) {}

  bool check() override { return cont(pop); }

private:
  vyContinue<Individual>& cont;
  const vyPop<Individual>& pop;
};

#endif
