#include "reac_thread.h"

#include <cerrno>
#include <ctime>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

std::vector<ReactiveThread*> reac_threads;

namespace {
// A wake-up often follows within microseconds (a worker whose result has just
// gone out, a communicator answering a worker): a sleep first looks for it
// this long without blocking, so that such a wake-up needs no system call of
// either thread. The measurements behind the figure: bench/farm/README.md.
const long SPIN_BEFORE_SLEEP_NS = 20000L;
} // namespace

long monotonicNs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000000L + t.tv_nsec;
}

ReactiveThread::ReactiveThread() {
  sem_init(&sem, 0, 0);
  reac_threads.push_back(this);
}

// The semaphore is left alone: a thread object may outlive its registration
// and destroying an unnamed semaphore on Linux releases nothing.
ReactiveThread::~ReactiveThread() {}

void ReactiveThread::sleep() {
  const long end = monotonicNs() + SPIN_BEFORE_SLEEP_NS;
  do {
    if (sem_trywait(&sem) == 0)
      return;
  } while (monotonicNs() < end);
  while (sem_wait(&sem) != 0 && errno == EINTR) {
  }
}

bool ReactiveThread::sleepFor(long nanoseconds) {
  // Against the monotonic clock: a deadline on the wall clock moves with it,
  // and a step back of an hour would hold the communicator for that hour.
  timespec deadline;
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_nsec += nanoseconds;
  deadline.tv_sec += deadline.tv_nsec / 1000000000L;
  deadline.tv_nsec %= 1000000000L;
  while (sem_clockwait(&sem, CLOCK_MONOTONIC, &deadline) != 0) {
    if (errno != EINTR)
      return false;
  }
#if defined(__SANITIZE_THREAD__)
  // ThreadSanitizer knows sem_post but not sem_clockwait: without this it
  // would miss the hand-over a wake-up makes.
  __tsan_acquire(&sem);
#endif
  return true;
}

bool ReactiveThread::takeWakeUp() { return sem_trywait(&sem) == 0; }

void ReactiveThread::wakeUp() { sem_post(&sem); }

void stopReactiveThreads() {
  for (ReactiveThread* t : reac_threads)
    t->wakeUp();
  reac_threads.clear();
}

void initReactiveThreadsEnv() { reac_threads.clear(); }
