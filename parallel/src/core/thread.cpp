#include "thread.h"

#include <cstring>
#include <exception>
#include <string>

#include "node.h"

std::atomic<int> num_act{0};

Thread::~Thread() {}

void Thread::setActive() {
  if (!act.exchange(true))
    ++num_act;
}

void Thread::setPassive() {
  if (act.exchange(false))
    --num_act;
}

// An exception escaping a thread would only terminate this process and leave
// the others of the job waiting for it: end the whole job with its text.
void* launch(void* arg) {
  try {
    static_cast<Thread*>(arg)->start();
  } catch (const std::exception& e) {
    fatalError(std::string("a thread of the runtime stopped on an exception: ") + e.what());
  } catch (...) {
    fatalError("a thread of the runtime stopped on an unknown exception");
  }
  return nullptr;
}

void addThread(Thread* thread, std::vector<pthread_t*>& list) {
  pthread_t* handle = new pthread_t;
  int err = pthread_create(handle, nullptr, launch, thread);
  if (err != 0) {
    delete handle;
    fatalError(std::string("unable to create a thread of the runtime: ") + std::strerror(err));
  }
  list.push_back(handle);
}

void joinThreads(std::vector<pthread_t*>& list) {
  for (pthread_t* handle : list) {
    pthread_join(*handle, nullptr);
    delete handle;
  }
  list.clear();
}

bool atLeastOneActiveThread() { return num_act.load() != 0; }

void initThreadsEnv() { num_act = 0; }
