#ifndef VY_INITIALIZER_BASE_H
#define VY_INITIALIZER_BASE_H

#include "vyFunctorBase.h"

// Prepares a swarm before its first move; the base does nothing.
template <class Particle>
class vyInitializerBase : public vyFunctorBase
{
public:
  virtual ~vyInitializerBase() {}
  virtual void operator()() {}
};

#endif
