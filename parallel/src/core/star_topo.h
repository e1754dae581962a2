#ifndef VY_PARALLEL_STAR_TOPO_H
#define VY_PARALLEL_STAR_TOPO_H

#include "topology.h"

// Every member exchanges with the centre only; the centre exchanges with
// every other member, in add order. setNeighbors throws std::logic_error
// while no centre is set.
class StarTopology : public Topology {
public:
  void setCenter(Cooperative& center);
  void setNeighbors(Cooperative* coop, std::vector<Cooperative*>& from,
                    std::vector<Cooperative*>& to) override;

private:
  Cooperative* center = nullptr;
};

#endif
