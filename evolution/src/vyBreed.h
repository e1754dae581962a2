#ifndef VY_BREED_H
#define VY_BREED_H

#include "vyBF.h"
#include "vyPop.h"

// Fills the offspring population (second argument) from the parents.
template <class Individual>
class vyBreed : public vyBF<const vyPop<Individual>&, vyPop<Individual>&, void> {};

#endif
