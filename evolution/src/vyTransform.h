#ifndef VY_TRANSFORM_H
#define VY_TRANSFORM_H

#include "vyPop.h"
#include "vyUF.h"

// Changes a population in place (crossover and mutation of the offspring).
template <class Individual>
class vyTransform : public vyUF<vyPop<Individual>&, void> {};

#endif
