#include "recv.h"

#include <string>

#include "comm.h"
#include "cooperative.h"
#include "mess.h"
#include "node.h"
#include "runner.h"
#include "scheduler.h"
#include "service.h"
#include "synchron.h"
#include "tags.h"
#include "thread.h"
#include "worker.h"

namespace {

[[noreturn]] void undeliverable(int src, int tag, const std::string& why) {
  fatalError("rank " + std::to_string(getNodeRank()) + ": cannot dispatch the message of tag " +
             std::to_string(tag) + " from rank " + std::to_string(src) + ": " + why);
}

Service* serviceOf(unsigned key, int src, int tag) {
  Service* s = getService(key);
  if (!s)
    undeliverable(src, tag, "key " + std::to_string(key) + " names no service");
  return s;
}

Cooperative* cooperativeOf(unsigned key, int src, int tag) {
  Cooperative* c = getCooperative(key);
  if (!c)
    undeliverable(src, tag, "key " + std::to_string(key) + " names no cooperative");
  return c;
}

void allocationReceived(int src) {
  unsigned key = 0, worker = 0;
  int worker_rank = 0;
  unpack(key);
  unpack(worker_rank);
  unpack(worker);
  Service* s = serviceOf(key, src, RESOURCE_ALLOCATION_TAG);
  if (worker_rank < 0 || worker_rank >= getNumberOfNodes())
    undeliverable(src, RESOURCE_ALLOCATION_TAG,
                  "the granted worker's rank " + std::to_string(worker_rank) + " is not in the job");
  if (worker == 0)
    undeliverable(src, RESOURCE_ALLOCATION_TAG, "worker id 0 names no worker");
  // The task goes to the worker's process, not to the scheduler that granted it.
  initMessage(TASK_DATA_TAG);
  pack(worker);
  pack(key);
  s->packData();
  s->notifySendingData();
  sendMessage(worker_rank, TASK_DATA_TAG);
}

void taskDataReceived(int src) {
  unsigned id = 0;
  unpack(id);
  Worker* w = getWorker(id);
  if (!w)
    undeliverable(src, TASK_DATA_TAG, "this process has no worker " + std::to_string(id));
  w->setSource(src);
  w->unpackData();
  w->wakeUp();
}

} // namespace

void dispatchMessage(int src, int tag) {
  switch (tag) {
  case TERMINATION_TAG:
    unpackTerminationOfRunner();
    break;
  case COOPERATIVE_TAG: {
    unsigned key = 0;
    unpack(key);
    Cooperative* c = cooperativeOf(key, src, tag);
    c->unpack();
    c->notifyReceiving();
    break;
  }
  case RESOURCE_REQUEST_TAG:
    unpackResourceRequest();
    break;
  case RESOURCE_ALLOCATION_TAG:
    allocationReceived(src);
    break;
  case TASK_DATA_TAG:
    taskDataReceived(src);
    break;
  case TASK_RESULT_TAG: {
    unsigned key = 0;
    unpack(key);
    serviceOf(key, src, tag)->unpackResult();
    break;
  }
  case TASK_DONE_TAG:
    unpackTaskDone();
    break;
  case SYNC_REQUEST_TAG:
    unpackSynchronRequest();
    break;
  case SYNCHRONIZED_TAG: {
    unsigned run = 0, runner = 0, key = 0;
    unpack(run);
    unpack(runner);
    unpack(key);
    // Releases come from this run or, for a member that did not wait for
    // its own, from an earlier one: that key may now name anything.
    if (run == synchronRun())
      cooperativeOf(key, src, tag)->notifySynchronized();
    break;
  }
  default: // unknown kinds are received and dropped
    break;
  }
}

namespace {

// With no local thread active, waits for a message or a wake-up without
// spinning: MPI_Probe busy-waits in MPICH, keeping a core at 100 % on a
// process with nothing to run. Polls instead and sleeps on the communicator's
// semaphore in between, backing off to the poll period, so a message is taken
// within about one period. False when woken (or a thread became active): the
// send queue may have something to drain.
bool waitMessageOrWakeUp() {
  long pause = COMMUNICATOR_FIRST_PAUSE_NS;
  for (;;) {
    endIfLauncherGone();
    int src = 0, tag = 0;
    if (probeMessage(src, tag))
      return true;
    if (communicatorPause(pause) || atLeastOneActiveThread())
      return false;
    pause = nextCommunicatorPause(pause);
  }
}

} // namespace

bool receiveMessages() {
  cleanBuffers();
  bool any = false;
  for (;;) {
    if (!atLeastOneActiveThread() && !waitMessageOrWakeUp()) {
      // Given back, so that the communicator's own sleep ends at once and it
      // drains the queue.
      the_thread->wakeUp();
      return any;
    }
    int src = 0, tag = 0;
    while (probeMessage(src, tag)) {
      receiveMessage(src, tag);
      initMessage();
      dispatchMessage(src, tag);
      any = true;
    }
    if (atLeastOneActiveThread() || !atLeastOneActiveRunner())
      return any;
  }
}
