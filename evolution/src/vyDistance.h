#ifndef VY_DISTANCE_H
#define VY_DISTANCE_H

#include "vyBF.h"

// Distance between two individuals, supplied by a program that selects with
// fitness sharing.
template <class Individual>
class vyDistance : public vyBF<const Individual&, const Individual&, double>
{
};

#endif
