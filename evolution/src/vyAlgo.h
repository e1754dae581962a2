#ifndef VY_ALGO_H
#define VY_ALGO_H

#include "vyPop.h"
#include "vyUF.h"

// A whole algorithm, run in place on a population.
template <class Individual>
class vyAlgo : public vyUF<vyPop<Individual>&, void> {};

#endif
