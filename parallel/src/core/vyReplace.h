#ifndef VY_PARALLEL_VY_REPLACE_H
#define VY_PARALLEL_VY_REPLACE_H

#include "replacement.h"
#include "vyReplacement.h"

// Takes immigrants in through an engine replacement, called as
// (the island's population, the immigrants). It runs under the migration's
// lock, on the island's thread: it must not wait for the runtime (no
// parallel evaluation, no barrier).
template <class Individual, class Container>
class vyReplace : public replacement<Container> {
public:
  vyReplace(vyReplacement<Individual>& replace, Container& pop) : replace(replace), pop(pop) {}

  void operator()(Container& immigrants) override { replace(pop, immigrants); }

private:
  vyReplacement<Individual>& replace;
  Container& pop;
};

#endif
