#ifndef VY_PARALLEL_QH_ASYNC_ISLAND_MIG_H
#define VY_PARALLEL_QH_ASYNC_ISLAND_MIG_H

#include <mutex>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "continuator.h"
#include "cooperative.h"
#include "mess.h"
#include "qh_debug.h"
#include "qh_pack.h"
#include "replacement.h"
#include "rmc/mpi/node.h"
#include "selector.h"
#include "topology.h"
#include "vyUpdater.h"

// Asynchronous migration between islands: an updater of the island's
// checkpoint, so it runs once per generation on the island's runner thread.
// When the continuator allows, it selects emigrants for each neighbour the
// topology names to send to, queues one cooperative message per neighbour,
// then applies every immigrant population that has arrived since its last
// step, oldest first. No island waits for another.
//
// The program builds the same islands, migrations and topologies in the same
// order on every process (a topology's member order, and the keys it sends,
// then agree everywhere), calls setOwner with the island's runner and adds the
// object to the island's checkpoint, before qh::run.
//
// The three queues are touched only under the cooperative's lock. The copy
// that pack() sends is taken when the emigrants are selected, so the island
// may change its population meanwhile. Immigrants that arrive after the
// island's last step stay queued (immigrate() applies them) and are freed
// with the object.
template <class EmigrantContainer, class ImmigrantContainer = EmigrantContainer>
class qhAsyncIslandMig : public Cooperative, public vyUpdater {
public:
  qhAsyncIslandMig(continuator& cont, selector<EmigrantContainer>& select,
                   replacement<ImmigrantContainer>& replace, Topology& topology)
      : cont(cont), select(select), replace(replace), topology(topology) {
    topology.add(*this);
  }

  qhAsyncIslandMig(const qhAsyncIslandMig&) = delete;
  qhAsyncIslandMig& operator=(const qhAsyncIslandMig&) = delete;

  // One migration step (the checkpoint's call).
  void operator()() override {
    if (cont.check())
      return;
    emigrate();
    immigrate();
  }

  // Island's thread: selects and queues emigrants for every neighbour to
  // send to, in the topology's order.
  void emigrate() {
    std::vector<Cooperative*> from, to;
    topology.setNeighbors(this, from, to);
    for (Cooperative* destination : to) {
      EmigrantContainer emigrants;
      select(emigrants);
      {
        std::lock_guard<Cooperative> hold(*this);
        emigrantQueue.push(std::move(emigrants));
        destinationQueue.push(destination);
      }
      // Not under the lock: the communicator's drain holds the send queue
      // while pack() waits for the lock.
      send(destination);
      printDebugMessage("sending some emigrants.");
    }
  }

  // Island's thread: applies the immigrants received so far, oldest first.
  // The replacement runs under the lock, so it must not wait for the runtime.
  void immigrate() {
    std::lock_guard<Cooperative> hold(*this);
    while (!immigrantQueue.empty()) {
      replace(immigrantQueue.front());
      immigrantQueue.pop();
      printDebugMessage("receiving some immigrants.");
    }
  }

  // Communicator: the destination's key, then the oldest queued emigrants.
  void pack() override {
    std::lock_guard<Cooperative> hold(*this);
    if (emigrantQueue.empty())
      fatalError("rank " + std::to_string(getNodeRank()) + ": qhAsyncIslandMig " +
                 std::to_string(key) + " is asked to pack a message but has no emigrants queued");
    ::pack(destinationQueue.front()->getKey());
    ::pack(emigrantQueue.front());
    emigrantQueue.pop();
    destinationQueue.pop();
  }

  // Communicator: queues one population of immigrants.
  void unpack() override {
    ImmigrantContainer immigrants;
    ::unpack(immigrants);
    std::lock_guard<Cooperative> hold(*this);
    immigrantQueue.push(std::move(immigrants));
  }

  void packSynchronizeReq() override {}

private:
  continuator& cont;
  selector<EmigrantContainer>& select;
  replacement<ImmigrantContainer>& replace;
  Topology& topology;

  std::queue<ImmigrantContainer> immigrantQueue;
  std::queue<EmigrantContainer> emigrantQueue;
  std::queue<Cooperative*> destinationQueue; // entry i: where emigrantQueue's entry i goes
};

#endif
