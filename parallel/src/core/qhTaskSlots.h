#ifndef VY_PARALLEL_QH_TASK_SLOTS_H
#define VY_PARALLEL_QH_TASK_SLOTS_H

#include <string>
#include <vector>

#include "identifiers.h"
#include "rmc/mpi/node.h"
#include "rmc/mpi/worker.h"

// One task slot per worker of the process (ids 1 to n), all made when the
// service is built, after qh::init has read the schema and before the run
// creates the workers. The table never changes size afterwards, so a slot
// never moves and a lookup needs no lock while the communicator fills one
// worker's slot and other workers run theirs; a slot itself is handed between
// the communicator and its worker by the runtime's wake-ups.
template <class Slot>
class qhTaskSlots
{
public:
  qhTaskSlots() : slots(numberOfLocalWorkers()) {}

  qhTaskSlots(const qhTaskSlots&) = delete;
  qhTaskSlots& operator=(const qhTaskSlots&) = delete;

  Slot& operator[](WORKER_ID worker)
  {
    if (worker == 0 || worker > slots.size())
      fatalError("rank " + std::to_string(getNodeRank()) + ": no task slot for worker " + std::to_string(worker) +
                 "; the service was built for " + std::to_string(slots.size()) +
                 " worker(s) (build services after qh::init, which reads the schema)");
    return slots[worker - 1];
  }

  unsigned size() const { return static_cast<unsigned>(slots.size()); }

private:
  std::vector<Slot> slots;
};

#endif
