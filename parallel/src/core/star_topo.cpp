#include "star_topo.h"

#include <stdexcept>

void StarTopology::setCenter(Cooperative& c) { center = &c; }

void StarTopology::setNeighbors(Cooperative* coop, std::vector<Cooperative*>& from,
                                std::vector<Cooperative*>& to) {
  from.clear();
  to.clear();
  // Otherwise every member would be given a null neighbour to send to.
  if (!center)
    throw std::logic_error("StarTopology: no centre set; call setCenter before the run");
  if (coop != center) {
    from.push_back(center);
  } else {
    for (Cooperative* m : members)
      if (m != center)
        from.push_back(m);
  }
  to = from;
}
