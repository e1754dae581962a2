#ifndef VY_MERGE_H
#define VY_MERGE_H

#include "vyBF.h"
#include "vyPop.h"

// Puts (some of) the source into the destination.
template <class Individual>
class vyMerge : public vyBF<const vyPop<Individual>&, vyPop<Individual>&, void>
{
};

#endif
