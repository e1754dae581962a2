#ifndef VY_REPLACEMENT_H
#define VY_REPLACEMENT_H

#include "vyBF.h"
#include "vyPop.h"

// Builds the next generation from parents and offspring and leaves it, of the
// parents' size, in the parents (first argument).
template <class Individual>
class vyReplacement : public vyBF<vyPop<Individual>&, vyPop<Individual>&, void> {};

#endif
