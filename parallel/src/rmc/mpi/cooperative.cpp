// The MPI side of cooperatives: where their data and their barrier requests go.
#include "cooperative.h"

#include <string>

#include "node.h"
#include "runner.h"
#include "schema.h"
#include "send.h"
#include "tags.h"

namespace {
// Never returns, so the callers below can use a pointer right after the check that refuses its
// null value.
[[noreturn]] void refuse(const std::string& why) {
  fatalError("rank " + std::to_string(getNodeRank()) + ": " + why);
}
} // namespace

// The message carries this cooperative; `coop` only decides the destination, which is the rank of
// its owner runner.
void Cooperative::send(Cooperative* coop) {
  if (!owner)
    refuse("cooperative " + std::to_string(key) +
           " sends data but has no owner; call setOwner with its runner before qh::run");
  if (!coop)
    refuse("cooperative " + std::to_string(key) + " sends data to a null cooperative");
  if (!coop->getOwner())
    refuse("cooperative " + std::to_string(key) + " sends data to cooperative " +
           std::to_string(coop->getKey()) + ", which has no owner runner");
  ::send(this, getRankOfRunner(coop->getOwner()->getDefinitionID()), COOPERATIVE_TAG);
}

// Unlike send(), the destination does not depend on another cooperative: the request goes to rank
// my_node->rk_sched.
void Cooperative::synchronizeCoopEx() {
  if (!owner)
    refuse("cooperative " + std::to_string(key) +
           " asks for a synchronisation but has no owner; call setOwner with its runner");
  // my_node is dereferenced below for the destination rank, so a null one has to end the job
  // first.
  if (!my_node)
    refuse("cooperative " + std::to_string(key) + " asks for a synchronisation outside a run");
  ::send(this, my_node->rk_sched, SYNC_REQUEST_TAG);
}
