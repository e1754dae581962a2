#ifndef VY_SELECT_H
#define VY_SELECT_H

#include "vyBF.h"
#include "vyPop.h"

// Fills the destination (second argument) with selected copies of the source.
template <class Individual>
class vySelect : public vyBF<const vyPop<Individual>&, vyPop<Individual>&, void> {};

#endif
