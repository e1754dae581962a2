#include "rmc.h"

#include "comm.h"
#include "communicable.h"
#include "qh_debug.h"
#include "scheduler.h"
#include "schema.h"
#include "send.h"
#include "worker.h"

std::vector<Worker*> worker_threads;
std::vector<pthread_t*> rmc_threads;

namespace {
bool run_started = false;
} // namespace

void initRMC(int& argc, char**& argv) {
  run_started = false;
  initCommunication();
  Communicator* comm = new Communicator(&argc, &argv);
  communicator_thread = comm;
  addThread(comm, rmc_threads);
  waitNodeInitialization();
  initSending();
  if (isScheduleNode())
    initScheduler();
}

void runRMC() {
  run_started = true;
  // Ids 1 to n, as the services sized their task slots.
  const unsigned n = numberOfLocalWorkers();
  for (unsigned i = 0; i < n; ++i) {
    Worker* w = new Worker;
    worker_threads.push_back(w);
    addThread(w, rmc_threads);
  }
  communicator_thread->begin();
}

void finalizeRMC() {
  printDebugMessage("before join threads RMC");
  // A communicator whose run never started is still waiting for it.
  if (!run_started && communicator_thread)
    communicator_thread->cancel();
  joinThreads(rmc_threads);
  for (Worker* w : worker_threads) {
    // Deleted objects must not stay reachable by key until the next reset.
    if (w->getKey() < key_to_comm.size())
      key_to_comm[w->getKey()] = nullptr;
    delete w;
  }
  worker_threads.clear();
  initWorkersEnv();
  delete communicator_thread;
  communicator_thread = nullptr;
  the_thread = nullptr;
  run_started = false;
  printDebugMessage("after join threads RMC");
}
