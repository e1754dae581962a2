#include "worker.h"

#include <cerrno>
#include <string>

#include "comm.h"
#include "mess.h"
#include "node.h"
#include "qh_debug.h"
#include "runner.h"
#include "schema.h"
#include "send.h"
#include "service.h"
#include "tags.h"

std::vector<Worker*> key_to_worker(1, nullptr);

Worker::Worker() : id(static_cast<WORKER_ID>(key_to_worker.size())) {
  key_to_worker.push_back(this);
  sem_init(&sem_task_done, 0, 0);
}

Worker::~Worker() {}

void Worker::setSource(int rank) { src = rank; }

void Worker::start() {
  for (;;) {
    sleep();
    if (!atLeastOneActiveRunner() && taskAssigned == 0)
      break;
    if (recvAndCompleted) {
      recvAndCompleted = false;
      send(this, my_node->rk_sched, TASK_DONE_TAG);
      while (sem_wait(&sem_task_done) != 0 && errno == EINTR) {
      }
      // The run may have ended while the task was out, and the one wake-up
      // that says so may have been taken by a sleep of this task's protocol.
      if (!atLeastOneActiveRunner() && taskAssigned == 0)
        break;
    } else if (taskToRun.exchange(false)) {
      serv->execute(id);
      send(this, src, TASK_RESULT_TAG);
    }
  }
  printDebugMessage("Worker finished execution.");
  setPassive();
  wakeUpCommunicator();
}

void Worker::unpackData() {
  if (taskAssigned != 0)
    fatalError("rank " + std::to_string(getNodeRank()) + ": worker " + std::to_string(id) +
               " was given a task while it still holds one");
  ++taskAssigned;
  printDebugMessage("unpacking the ID. of the service.");
  unpack(serv_id);
  serv = getService(serv_id);
  if (!serv)
    fatalError("rank " + std::to_string(getNodeRank()) + ": task data for worker " +
               std::to_string(id) + " names key " + std::to_string(serv_id) +
               ", which is no service");
  printDebugMessage("found the service.");
  serv->unpackData(id);
  printDebugMessage("unpacking the data.");
  setActive();
  taskToRun = true;
}

void Worker::packResult() {
  pack(serv_id);
  serv->packResult(id);
}

void Worker::notifySendingResult() {
  recvAndCompleted = true;
  wakeUp();
}

void Worker::packTaskDone() {
  pack(static_cast<int>(getNodeRank()));
  pack(id);
}

// The slot is free once the task-done message is packed: the scheduler may
// grant the worker again as soon as that message arrives, possibly before this
// worker's thread has run again.
void Worker::notifySendingTaskDone() {
  --taskAssigned;
  sem_post(&sem_task_done);
  setPassive();
}

Worker* getWorker(unsigned key) {
  return key < key_to_worker.size() ? key_to_worker[key] : nullptr;
}

void initWorkersEnv() { key_to_worker.assign(1, nullptr); }

unsigned numberOfLocalWorkers() { return my_node ? my_node->num_workers : 0; }
