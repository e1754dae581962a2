/*
 * Runs a swarm's start-up steps on objects it holds by reference, so the caller must keep them
 * alive. The order matters: vyFirstIsBestInit throws unless the evaluation has left a valid
 * fitness, and vyLinearTopology compares those fitnesses to pick each block's best.
 */
#ifndef VY_INITIALIZER_H
#define VY_INITIALIZER_H

#include <string>

#include "vyInitializerBase.h"
#include "vyParticleBestInit.h"
#include "vyPop.h"
#include "vyPopEvalFunc.h"
#include "vyTopology.h"
#include "vyUF.h"
#include "vyVelocityInit.h"

// Prepares a fresh swarm, in this order: evaluates it (an empty population
// as parents), draws its velocities, gives every particle its first best,
// sets the topology up.
template <class Particle>
class vyInitializer : public vyInitializerBase<Particle>
{
public:
  vyInitializer(vyPopEvalFunc<Particle>& popEval, vyVelocityInit<Particle>& initVelo,
                vyParticleBestInit<Particle>& initBest, vyTopology<Particle>& topology, vyPop<Particle>& pop)
    : proc(dummy), initVelo(initVelo), initBest(initBest), procPara(popEval), topology(topology), pop(pop)
  {
  }

  // proc refers to this object's own dummy; a memberwise copy would refer to the original's and
  // dangle once that is destroyed.
  vyInitializer(const vyInitializer&) = delete;
  vyInitializer& operator=(const vyInitializer&) = delete;

  virtual std::string className() const { return "vyInitializer"; }

  void operator()() override
  {
    for (unsigned i = 0; i < pop.size(); ++i)
      proc(pop[i]);
    vyPop<Particle> empty;
    procPara(empty, pop);
    for (unsigned i = 0; i < pop.size(); ++i)
      initVelo(pop[i]);
    initBest.apply(pop);
    // vyLinearTopology ignores a second setup, so running this again keeps its first blocks and
    // their bests.
    topology.setup(pop);
  }

private:
  class DoNothing : public vyUF<Particle&, void>
  {
  public:
    void operator()(Particle&) override {}
  };

  vyUF<Particle&, void>& proc;
  vyVelocityInit<Particle>& initVelo;
  vyParticleBestInit<Particle>& initBest;
  vyPopEvalFunc<Particle>& procPara;
  vyTopology<Particle>& topology;
  vyPop<Particle>& pop;
  DoNothing dummy;
};

#endif
