#ifndef VY_SYNC_EASY_PSO_H
#define VY_SYNC_EASY_PSO_H

#include <exception>
#include <stdexcept>
#include <string>

#include "vyContinue.h"
#include "vyFlight.h"
#include "vyInitializerBase.h"
#include "vyPSO.h"
#include "vyPopEvalFunc.h"
#include "vyVelocity.h"

// Synchronous swarm: initialise, then per generation move every velocity,
// fly every particle, evaluate the swarm, update the bests, and ask the
// criterion, so at least one generation runs. Any standard exception comes
// out as std::runtime_error with " in vySyncEasyPSO" appended; the swarm is
// left as it was at that moment. Parts are held by reference; copying would
// share them, so it is refused.
template <class Particle>
class vySyncEasyPSO : public vyPSO<Particle>
{
public:
  vySyncEasyPSO(vyInitializerBase<Particle>& initializer, vyContinue<Particle>& stopCriterion,
                vyPopEvalFunc<Particle>& popEval, vyVelocity<Particle>& velocity, vyFlight<Particle>& flight)
    : initializer(initializer), stopCriterion(stopCriterion), popEval(popEval), velocity(velocity), flight(flight)
  {
  }

  vySyncEasyPSO(const vySyncEasyPSO&) = delete;
  vySyncEasyPSO& operator=(const vySyncEasyPSO&) = delete;

  void operator()(vyPop<Particle>& pop) override
  {
    try
    {
      initializer();
      vyPop<Particle> empty;
      do
      {
        velocity.apply(pop);
        flight.apply(pop);
        popEval(empty, pop);
        velocity.updateNeighborhood(pop);
      } while (stopCriterion(pop));
    }
    catch (const std::exception& e)
    {
      throw std::runtime_error(std::string(e.what()) + " in vySyncEasyPSO");
    }
  }

private:
  vyInitializerBase<Particle>& initializer;
  vyContinue<Particle>& stopCriterion;
  vyPopEvalFunc<Particle>& popEval;
  vyVelocity<Particle>& velocity;
  vyFlight<Particle>& flight;
};

#endif
