/*
 * Matches waiting requests with idle workers. initScheduler fills the pool from the schema; after
 * that a request or a task-done message adds to one of the two queues and calls update, which
 * pairs the fronts until one queue runs empty. The managed set stays fixed between
 * initialisations, while free_set mirrors the resources queue, which cannot be searched itself.
 */
#include "scheduler.h"

#include <cstdio>
#include <set>
#include <string>

#include "comm.h"
#include "mess.h"
#include "node.h"
#include "qh_debug.h"
#include "schema.h"
#include "tags.h"

std::queue<SCHED_REQUEST> requests;
std::queue<SCHED_RESOURCE> resources;
unsigned int initNumberOfRes = 0;

namespace {
std::set<SCHED_RESOURCE> managed;
std::set<SCHED_RESOURCE> free_set;

std::string describe(const SCHED_RESOURCE& w) {
  return "(rank " + std::to_string(w.first) + ", worker " + std::to_string(w.second) + ")";
}
} // namespace

void resetScheduler() {
  std::queue<SCHED_REQUEST>().swap(requests);
  std::queue<SCHED_RESOURCE>().swap(resources);
  managed.clear();
  free_set.clear();
  initNumberOfRes = 0;
}

void initScheduler() {
  resetScheduler();
  const int me = getNodeRank();
  for (const Node& node : the_schema) {
    if (node.rk_sched != me || node.rk < 0 || node.rk >= getNumberOfNodes())
      continue;
    // For a rank named first with 4 workers and later with 2, only the later node passes: ids 1
    // and 2 are queued.
    if (getNodeOfRank(node.rk) != &node)
      continue;
    for (unsigned j = 1; j <= node.num_workers; ++j) {
      SCHED_RESOURCE w(node.rk, j);
      resources.push(w);
      managed.insert(w);
      free_set.insert(w);
    }
  }
  initNumberOfRes = static_cast<unsigned>(managed.size());
}

void unpackResourceRequest() {
  printDebugMessage("queuing a resource request.");
  SCHED_REQUEST req;
  unpack(req.first);
  unpack(req.second);
  if (req.first < 0 || req.first >= getNumberOfNodes())
    fatalError("rank " + std::to_string(getNodeRank()) + ": a resource request names rank " +
               std::to_string(req.first) + ", which is not in the job");
  // With no worker to hand out the request would wait for ever.
  if (initNumberOfRes == 0)
    fatalError("rank " + std::to_string(getNodeRank()) + ": rank " + std::to_string(req.first) +
               " asks for a worker, but the schema gives this scheduler no workers");
  requests.push(req);
  update();
}

void unpackTaskDone() {
  printDebugMessage("I'm notified a worker is now idle.");
  SCHED_RESOURCE w;
  unpack(w.first);
  unpack(w.second);
  if (!managed.count(w)) {
    std::fprintf(stderr, "rank %d: ignoring a task-done message of %s, which this scheduler does not manage\n",
                 getNodeRank(), describe(w).c_str());
    return;
  }
  // Queuing a free worker a second time would let update grant it to two requests at once.
  if (free_set.count(w)) {
    std::fprintf(stderr, "rank %d: ignoring a repeated task-done message of %s\n", getNodeRank(),
                 describe(w).c_str());
    return;
  }
  resources.push(w);
  free_set.insert(w);
  if (allResourcesFree())
    printDebugMessage("all the resources are now free.");
  update();
  wakeUpCommunicator();
}

void update() {
  while (!requests.empty() && !resources.empty()) {
    // Copied, because pop destroys the front elements before they are packed.
    SCHED_REQUEST req = requests.front();
    SCHED_RESOURCE w = resources.front();
    requests.pop();
    resources.pop();
    free_set.erase(w);
    printDebugMessage("allocating a resource.");
    initMessage(RESOURCE_ALLOCATION_TAG);
    // Key, rank, worker id: allocationReceived unpacks them in this order on the requesting
    // process.
    pack(req.second);
    pack(w.first);
    pack(w.second);
    sendMessage(req.first, RESOURCE_ALLOCATION_TAG);
  }
}

// free_set only ever holds managed workers, so equal sizes mean equal sets; with no workers at all
// the answer is true.
bool allResourcesFree() { return free_set.size() == managed.size(); }

unsigned int numResourcesFree() { return static_cast<unsigned>(resources.size()); }
