/*
 * Derives ring neighbours from a member's index.
 */
#include "ring_topo.h"

void RingTopology::setNeighbors(Cooperative* coop, std::vector<Cooperative*>& from,
                                std::vector<Cooperative*>& to) {
  from.clear();
  to.clear();
  const std::size_t k = members.size();
  for (std::size_t p = 0; p < k; ++p)
    if (members[p] == coop) {
      // Adding k avoids unsigned underflow: p = 0 with k = 3 gives 2.
      from.push_back(members[(p + k - 1) % k]);
      to.push_back(members[(p + 1) % k]);
      return;
    }
}
