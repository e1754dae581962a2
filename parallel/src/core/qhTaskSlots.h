#ifndef VY_PARALLEL_QH_TASK_SLOTS_H
#define VY_PARALLEL_QH_TASK_SLOTS_H

#include <map>
#include <memory>
#include <mutex>

#include "identifiers.h"

// One task slot per worker of the process, made on the worker's first task.
// The communicator adds slots while worker threads use theirs, so the lookup
// is locked; a slot itself never moves, and is handed between the
// communicator and its worker by the runtime's wake-ups, not by this lock.
template <class Slot>
class qhTaskSlots
{
public:
  Slot& operator[](WORKER_ID worker)
  {
    std::lock_guard<std::mutex> guard(mutex);
    std::unique_ptr<Slot>& slot = slots[worker];
    if (!slot)
      slot.reset(new Slot());
    return *slot;
  }

private:
  std::mutex mutex;
  std::map<WORKER_ID, std::unique_ptr<Slot>> slots;
};

#endif
