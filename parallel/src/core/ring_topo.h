#ifndef VY_PARALLEL_RING_TOPO_H
#define VY_PARALLEL_RING_TOPO_H

#include "topology.h"

// Member p receives from p - 1 and sends to p + 1 (modulo the member count);
// a ring of one sends to itself; a cooperative that is no member gets two
// empty lists.
class RingTopology : public Topology {
public:
  void setNeighbors(Cooperative* coop, std::vector<Cooperative*>& from,
                    std::vector<Cooperative*>& to) override;
};

#endif
