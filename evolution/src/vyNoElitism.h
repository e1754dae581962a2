#ifndef VY_NO_ELITISM_H
#define VY_NO_ELITISM_H

#include "vyElitism.h"

// The merge that keeps no parent.
template <class Individual>
class vyNoElitism : public vyElitism<Individual>
{
public:
  vyNoElitism() : vyElitism<Individual>(0.0, true) {}
};

#endif
