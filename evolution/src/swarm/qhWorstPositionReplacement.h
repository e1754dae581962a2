#ifndef VY_QH_WORST_POSITION_REPLACEMENT_H
#define VY_QH_WORST_POSITION_REPLACEMENT_H

#include <stdexcept>
#include <string>

#include "vyPop.h"
#include "vyReplacement.h"

// An immigrant's best memory replaces the worst best memory of the swarm
// (the first of equal worst ones) when it is strictly better. Only the first
// immigrant counts; the receiving particle keeps its positions, velocities
// and current fitness, and the topology is not touched. An empty swarm or
// immigrant population changes nothing; an invalid best fitness or an
// immigrant of another size throws std::runtime_error with the swarm as it
// was.
template <class Particle>
class qhWorstPositionReplacement : public vyReplacement<Particle>
{
public:
  void operator()(vyPop<Particle>& swarm, vyPop<Particle>& immigrants) override
  {
    if (swarm.empty() || immigrants.empty())
      return;
    unsigned worst = 0;
    for (unsigned i = 1; i < swarm.size(); ++i)
      if (swarm[i].best() < swarm[worst].best())
        worst = i;
    const Particle& immigrant = immigrants[0];
    Particle& target = swarm[worst];
    if (immigrant.bestPositions.size() != target.size())
      throw std::runtime_error("an immigrant of " + std::to_string(immigrant.bestPositions.size()) +
                               " best positions for a swarm of particles of " + std::to_string(target.size()) +
                               " in qhWorstPositionReplacement");
    if (immigrant.best() > target.best())
    {
      target.best(immigrant.best());
      for (unsigned j = 0; j < target.size(); ++j)
        target.bestPositions[j] = immigrant.bestPositions[j];
    }
  }
};

#endif
