#ifndef VY_QH_PSO_SELECT_H
#define VY_QH_PSO_SELECT_H

#include "vyPop.h"
#include "vySelectOne.h"
#include "vyTopology.h"

// A swarm's emigrant: its topology's global best (a reference to the
// topology's own copy).
template <class Particle>
class qhPSOSelect : public vySelectOne<Particle, double>
{
public:
  explicit qhPSOSelect(vyTopology<Particle>& topology) : topology(topology) {}

  const Particle& operator()(const vyPop<Particle>& pop) override { return topology.globalBest(pop); }

private:
  vyTopology<Particle>& topology;
};

#endif
