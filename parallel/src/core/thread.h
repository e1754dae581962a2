#ifndef VY_PARALLEL_THREAD_H
#define VY_PARALLEL_THREAD_H

#include <pthread.h>

#include <atomic>
#include <vector>

// Base of every thread of the runtime. A thread counts as active while its
// flag is set; the communicator does not end a run while any local thread is
// active.
class Thread {
public:
  virtual ~Thread();
  // The body the thread runs.
  virtual void start() = 0;

  // Idempotent: the flag is counted once in num_act however often it is set.
  void setActive();
  void setPassive();
  bool isActive() const { return act; }

private:
  std::atomic<bool> act{false};
};

// Number of threads of this process whose active flag is set.
extern std::atomic<int> num_act;

// Creates a POSIX thread running thread->start() and keeps its handle in
// list. A thread that cannot be created ends the job.
void addThread(Thread* thread, std::vector<pthread_t*>& list);
// POSIX thread entry: arg is a Thread*.
void* launch(void* arg);
// Joins the threads of list in order, frees their handles, empties list.
void joinThreads(std::vector<pthread_t*>& list);

bool atLeastOneActiveThread();
void initThreadsEnv();

#endif
