#ifndef VY_PARALLEL_REAC_THREAD_H
#define VY_PARALLEL_REAC_THREAD_H

#include <semaphore.h>

#include <vector>

#include "thread.h"

// A thread that sleeps on its own counting semaphore until another thread
// wakes it; a wake-up given before the sleep is kept.
class ReactiveThread : public Thread {
public:
  ReactiveThread();
  ~ReactiveThread() override;

  // Looks for a wake-up for a few microseconds before blocking.
  void sleep();
  // Sleeps at most `nanoseconds`; true when woken, false on time-out.
  bool sleepFor(long nanoseconds);
  // Takes a wake-up already given, without waiting; false when there is none.
  bool takeWakeUp();
  void wakeUp();

private:
  sem_t sem;
};

// The monotonic clock, in nanoseconds.
long monotonicNs();

// Every reactive thread constructed since the last reset, in construction order.
extern std::vector<ReactiveThread*> reac_threads;

// Wakes every registered reactive thread once, then empties the list.
void stopReactiveThreads();
void initReactiveThreadsEnv();

#endif
