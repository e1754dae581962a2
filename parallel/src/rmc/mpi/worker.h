#ifndef VY_PARALLEL_WORKER_H
#define VY_PARALLEL_WORKER_H

#include <semaphore.h>

#include <atomic>
#include <vector>

#include "communicable.h"
#include "identifiers.h"
#include "reac_thread.h"

class Service;

// A worker thread: holds at most one task at a time, runs it when its data
// has arrived, and hands the result and then itself back.
class Worker : public Communicable, public ReactiveThread {
public:
  Worker();
  ~Worker() override;
  void start() override;

  WORKER_ID getID() const { return id; }
  unsigned getTaskAssigned() const { return taskAssigned; }

  void setSource(int rank);
  // Communicator side of the protocol.
  void unpackData();
  void packResult();
  void notifySendingResult();
  void packTaskDone();
  void notifySendingTaskDone();

private:
  WORKER_ID id;
  SERVICE_ID serv_id = 0;
  Service* serv = nullptr;
  int src = 0;
  std::atomic<bool> recvAndCompleted{false};
  std::atomic<unsigned> taskAssigned{0};
  // Set when task data has arrived and not yet run: a wake-up without a task
  // never runs one.
  std::atomic<bool> taskToRun{false};
  sem_t sem_task_done;
};

// Indexed by worker id; entry 0 is null.
extern std::vector<Worker*> key_to_worker;

// Null for an id that names no worker of this process.
Worker* getWorker(unsigned key);
void initWorkersEnv();
// Workers this process creates in its run (from its schema node), known from
// qh::init on: their ids are 1 to this number, so a service built after
// qh::init can make every per-worker task slot before the run, and no slot
// moves while workers use theirs.
unsigned numberOfLocalWorkers();

#endif
