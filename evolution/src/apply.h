#ifndef VY_APPLY_H
#define VY_APPLY_H

#include <vector>

#include "vyUF.h"

// Calls f on every individual; the size is read again before every call so
// that a function that grows the vector sees the new members too.
template <class Individual>
void apply(vyUF<Individual&, void>& f, std::vector<Individual>& pop) {
  for (unsigned i = 0; i < pop.size(); ++i) f(pop[i]);
}

#endif
