#ifndef VY_REDUCE_H
#define VY_REDUCE_H

#include "vyBF.h"
#include "vyPop.h"

// Shrinks a population to the given size.
template <class Individual>
class vyReduce : public vyBF<vyPop<Individual>&, unsigned, void>
{
};

#endif
