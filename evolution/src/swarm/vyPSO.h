#ifndef VY_PSO_H
#define VY_PSO_H

#include "vyAlgo.h"

// A particle-swarm algorithm, run in place on its swarm.
template <class Particle>
class vyPSO : public vyAlgo<Particle>
{
public:
  virtual void operator()(vyPop<Particle>& pop) = 0;
};

#endif
