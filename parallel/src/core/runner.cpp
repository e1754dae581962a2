#include "runner.h"

#include <cerrno>

#include "qh_debug.h"

std::vector<Runner*> the_runners;
unsigned num_def_runners = 0;

namespace {
std::vector<pthread_t*> runner_threads;

void waitOn(sem_t* sem) {
  while (sem_wait(sem) != 0 && errno == EINTR) {
  }
}
} // namespace

Runner::Runner() : def_id(++num_def_runners) {
  the_runners.push_back(this);
  sem_init(&sem_started, 0, 0);
  sem_init(&sem_context, 0, 0);
}

Runner::~Runner() {}

void Runner::start() {
  setActive();
  sem_post(&sem_started);
  waitContextInitialization();
  run();
  terminate();
}

void Runner::waitStarting() { waitOn(&sem_started); }
void Runner::notifyContextInitialized() { sem_post(&sem_context); }
void Runner::waitContextInitialization() { waitOn(&sem_context); }

void startRunners() {
  for (Runner* r : the_runners) {
    if (r->isAssignedLocally()) {
      addThread(r, runner_threads);
      r->waitStarting();
    }
  }
  printDebugMessage("launched the parallel runners");
}

// The list itself is emptied by qh::finalize once the communicator has been
// joined: the communicator may still be walking it after the last local
// runner has ended.
void joinRunners() { joinThreads(runner_threads); }

void initRunnersEnv() {
  num_def_runners = 0;
  num_local_exec_runners = 0;
  num_exec_runners = 0;
  runner_threads.clear();
  the_runners.clear();
}
