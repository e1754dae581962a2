#include "reac_thread.h"

#include <cerrno>
#include <ctime>

std::vector<ReactiveThread*> reac_threads;

ReactiveThread::ReactiveThread() {
  sem_init(&sem, 0, 0);
  reac_threads.push_back(this);
}

// The semaphore is left alone: a thread object may outlive its registration
// and destroying an unnamed semaphore on Linux releases nothing.
ReactiveThread::~ReactiveThread() {}

void ReactiveThread::sleep() {
  while (sem_wait(&sem) != 0 && errno == EINTR) {
  }
}

bool ReactiveThread::sleepFor(long nanoseconds) {
  // sem_timedwait (real-time clock) rather than sem_clockwait: thread
  // checkers know its synchronisation. A clock step only shifts one short wait.
  timespec deadline;
  clock_gettime(CLOCK_REALTIME, &deadline);
  deadline.tv_nsec += nanoseconds;
  deadline.tv_sec += deadline.tv_nsec / 1000000000L;
  deadline.tv_nsec %= 1000000000L;
  while (sem_timedwait(&sem, &deadline) != 0) {
    if (errno != EINTR)
      return false;
  }
  return true;
}

void ReactiveThread::wakeUp() { sem_post(&sem); }

void stopReactiveThreads() {
  for (ReactiveThread* t : reac_threads)
    t->wakeUp();
  reac_threads.clear();
}

void initReactiveThreadsEnv() { reac_threads.clear(); }
