#ifndef VY_REAL_BOUND_MODIFIER_H
#define VY_REAL_BOUND_MODIFIER_H

#include "vyBF.h"
#include "vyRealBaseVectorBounds.h"

// Lets a component change the bounds of a coordinate during a run.
class vyRealBoundModifier : public vyBF<vyRealBaseVectorBounds&, unsigned, void>
{
public:
  virtual void operator()(vyRealBaseVectorBounds& bounds, unsigned i) = 0;
};

// Leaves the bounds alone.
class vyDummyRealBoundModifier : public vyRealBoundModifier
{
public:
  void operator()(vyRealBaseVectorBounds&, unsigned) override {}
};

#endif
