/*
 * Gives coop every member but itself, with the same list for receiving and sending.
 */
#include "complete_topo.h"

void CompleteTopology::setNeighbors(Cooperative* coop, std::vector<Cooperative*>& from,
                                    std::vector<Cooperative*>& to) {
  from.clear();
  to.clear();
  for (Cooperative* m : members)
    if (m != coop)
      from.push_back(m);
  to = from;
}
