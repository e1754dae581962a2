#include "synchron.h"

#include <mpi.h>

#include <string>

#include "communicable.h"
#include "cooperative.h"
#include "mess.h"
#include "node.h"
#include "runner.h"
#include "schema.h"
#include "tags.h"

SYNC syncRunners;

namespace {

unsigned run_number = 0;

std::string here() { return "rank " + std::to_string(getNodeRank()) + ": "; }

std::string requestFrom() {
  return "the synchronisation request from rank " + std::to_string(getReceivedSource());
}

std::string entryText(unsigned i, const SyncEntry& e) {
  return "entry " + std::to_string(i + 1) + " (runner " + std::to_string(e.runner) +
         ", cooperative " + std::to_string(e.coop) + ")";
}

// The rank a release for that runner goes to, -1 when no process of the job
// runs it. Same rule as getRankOfRunner, without its fatal end.
int rankOfRunner(RUNNER_ID id) {
  // A schema node may carry a rank outside the running job; that gives -1 as well, so no release
  // is addressed to it.
  for (const Node& n : the_schema)
    for (RUNNER_ID r : n.id_run)
      if (r == id)
        return n.rk >= 0 && n.rk < getNumberOfNodes() ? n.rk : -1;
  return -1;
}

unsigned packedEntrySize() {
  // The floor of 1 keeps the division in unpackSynchronRequest from dividing by zero.
  int size = 0;
  MPI_Pack_size(2, MPI_UNSIGNED, MPI_COMM_WORLD, &size);
  return size > 0 ? static_cast<unsigned>(size) : 1u;
}

} // namespace

bool SyncCompare::operator()(const SyncRequest& a, const SyncRequest& b) const {
  if (a.first.size() != b.first.size())
    return a.first.size() < b.first.size();
  // Equal lengths compare runner by runner: {1, 4} comes before {2, 3}. Requests with the same
  // runners in the same order are equivalent even when their keys differ, so find() matches them.
  for (std::size_t i = 0; i < a.first.size(); ++i)
    if (a.first[i].runner != b.first[i].runner)
      return a.first[i].runner < b.first[i].runner;
  return false;
}

void initSynchron() {
  syncRunners.clear();
  ++run_number;
}

unsigned synchronRun() { return run_number; }

void packSynchronRequest(const std::vector<Cooperative*>& coops) {
  // The whole list is checked before anything is packed, because the packing loop dereferences
  // every member and its owner.
  for (std::size_t i = 0; i < coops.size(); ++i) {
    if (!coops[i])
      fatalError(here() + "member " + std::to_string(i + 1) +
                 " of a synchronisation request is a null cooperative");
    if (!coops[i]->getOwner())
      fatalError(here() + "member " + std::to_string(i + 1) +
                 " of a synchronisation request, cooperative " + std::to_string(coops[i]->getKey()) +
                 ", has no owner runner");
  }
  pack(static_cast<unsigned>(coops.size()));
  for (Cooperative* c : coops) {
    pack(static_cast<unsigned>(c->getOwner()->getDefinitionID()));
    pack(c->getKey());
  }
}

void unpackSynchronRequest() {
  unsigned n = 0;
  unpack(n);
  if (n == 0)
    fatalError(here() + requestFrom() + " lists no cooperative");
  const unsigned holds = static_cast<unsigned>(remainingToUnpack()) / packedEntrySize();
  if (n > holds)
    fatalError(here() + requestFrom() + " announces " + std::to_string(n) +
               " cooperatives, but the message holds " + std::to_string(holds));
  SyncRequest req(std::vector<SyncEntry>(n), 1u);
  for (SyncEntry& e : req.first) {
    unpack(e.runner);
    unpack(e.coop);
  }

  SYNC::iterator found = syncRunners.find(req);
  if (found == syncRunners.end()) {
    if (n > 1) {
      syncRunners.insert(req);
      return;
    }
  } else {
    // The stored request keeps the members as its first requester listed
    // them; only its count changes.
    SYNC::node_type stored = syncRunners.extract(found);
    if (++stored.value().second < n) {
      syncRunners.insert(std::move(stored));
      return;
    }
  }

  // Every entry is checked before the first release goes out, so a bad one
  // releases nobody.
  std::vector<int> ranks(n);
  for (unsigned i = 0; i < n; ++i) {
    const SyncEntry& e = req.first[i];
    ranks[i] = rankOfRunner(e.runner);
    if (ranks[i] < 0)
      fatalError(here() + requestFrom() + ": " + entryText(i, e) + " names runner " +
                 std::to_string(e.runner) + ", which the schema places on no process of the job");
    if (!getCooperative(e.coop))
      fatalError(here() + requestFrom() + ": " + entryText(i, e) + " names key " +
                 std::to_string(e.coop) + ", which is no cooperative");
  }
  for (unsigned i = 0; i < n; ++i) {
    initMessage(SYNCHRONIZED_TAG);
    pack(run_number);
    pack(req.first[i].runner);
    pack(req.first[i].coop);
    sendMessage(ranks[i], SYNCHRONIZED_TAG);
  }
}
