#ifndef VY_PARALLEL_COMPLETE_TOPO_H
#define VY_PARALLEL_COMPLETE_TOPO_H

#include "topology.h"

// Every member exchanges with every other member, in add order.
class CompleteTopology : public Topology {
public:
  void setNeighbors(Cooperative* coop, std::vector<Cooperative*>& from,
                    std::vector<Cooperative*>& to) override;
};

#endif
