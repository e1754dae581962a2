#include "send.h"

#include <semaphore.h>

#include <atomic>
#include <cerrno>
#include <queue>
#include <string>

#include "comm.h"
#include "cooperative.h"
#include "mess.h"
#include "node.h"
#include "runner.h"
#include "service.h"
#include "worker.h"

namespace {
std::queue<SEND_REQUEST> mess;
sem_t sem_send;
bool sem_send_initialized = false;
std::atomic<bool> contextInitialized{false};

// A signal can interrupt sem_wait; returning then would touch the queue without holding it.
void take() {
  while (sem_wait(&sem_send) != 0 && errno == EINTR) {
  }
}
void give() { sem_post(&sem_send); }

template <class T> T* as(Communicable* comm, int tag, const char* kind) {
  T* object = dynamic_cast<T*>(comm);
  if (!object)
    fatalError("a message of tag " + std::to_string(tag) + " was queued by an object that is no " +
               kind);
  return object;
}

// Packs one queued request by its tag; the notify hook runs before the message
// is handed to MPI, while the queue is held, so it must not queue a send.
void packRequest(const SEND_REQUEST& req) {
  switch (req.tag) {
  case TERMINATION_TAG: {
    Runner* r = as<Runner>(req.comm, req.tag, "runner");
    r->packTermination();
    r->notifySendingTermination();
    break;
  }
  case COOPERATIVE_TAG: {
    Cooperative* c = as<Cooperative>(req.comm, req.tag, "cooperative");
    c->pack();
    c->notifySending();
    break;
  }
  case RESOURCE_REQUEST_TAG: {
    Service* s = as<Service>(req.comm, req.tag, "service");
    s->packResourceRequest();
    s->notifySendingResourceRequest();
    break;
  }
  case TASK_RESULT_TAG: {
    Worker* w = as<Worker>(req.comm, req.tag, "worker");
    w->packResult();
    w->notifySendingResult();
    break;
  }
  case TASK_DONE_TAG: {
    Worker* w = as<Worker>(req.comm, req.tag, "worker");
    w->packTaskDone();
    w->notifySendingTaskDone();
    break;
  }
  case SYNC_REQUEST_TAG: {
    Cooperative* c = as<Cooperative>(req.comm, req.tag, "cooperative");
    c->packSynchronizeReq();
    c->notifySendingSyncReq();
    break;
  }
  default: // any other kind travels as an empty message
    break;
  }
}
} // namespace

void send(Communicable* comm, int to, int tag) {
  take();
  mess.push(SEND_REQUEST{comm, to, tag});
  give();
  // After give, so that the woken communicator need not wait for this thread to release the queue.
  wakeUpCommunicator();
}

void sendToAll(Communicable* comm, int tag) { send(comm, -1, tag); }

void initSending() {
  std::queue<SEND_REQUEST>().swap(mess);
  if (sem_send_initialized)
    sem_destroy(&sem_send);
  // The initial value 1 makes the semaphore a lock whose first take passes at once.
  sem_init(&sem_send, 0, 1);
  sem_send_initialized = true;
  // Makes the next sendMessages count the runners again for the new run.
  contextInitialized = false;
}

bool sendMessages() {
  abortIfHandedOver();
  if (!contextInitialized.exchange(true))
    initializeContext();
  take();
  const bool any = !mess.empty();
  while (!mess.empty()) {
    const SEND_REQUEST req = mess.front();
    if (req.to < -1 || req.to >= getNumberOfNodes())
      fatalError("a message of tag " + std::to_string(req.tag) + " was queued for rank " +
                 std::to_string(req.to) + ", but the job has " +
                 std::to_string(getNumberOfNodes()) + " processes");
    initMessage(req.tag);
    packRequest(req);
    if (req.to == -1)
      sendMessageToAll(req.tag);
    else
      sendMessage(req.to, req.tag);
    mess.pop();
  }
  give();
  return any;
}

void initializeContext() {
  num_local_exec_runners = 0;
  for (Runner* r : the_runners)
    if (r->isAssignedLocally())
      ++num_local_exec_runners;
  unsigned total = 0;
  // Waits for all processes, so each must reach its first sendMessages.
  collectiveCountOfRunners(&num_local_exec_runners, &total);
  // Stored before the hooks run, so they already see the count of the whole job.
  num_exec_runners = total;
  for (Runner* r : the_runners)
    if (r->isAssignedLocally())
      r->notifyContextInitialized();
}
