// The requester's side of the service protocol.
#include "service.h"

#include "mess.h"
#include "node.h"
#include "schema.h"
#include "send.h"

void Service::requestResourceRequest(unsigned how_many) {
  if (how_many == 0)
    return;
  // Counted before the first request is queued, so the owner stays active
  // until the last one has been packed.
  num_sending_resource_requests = how_many;
  for (unsigned i = 0; i < how_many; ++i)
    send(this, my_node->rk_sched, RESOURCE_REQUEST_TAG);
}

void Service::packResourceRequest() {
  pack(static_cast<int>(getNodeRank()));
  pack(key);
}
