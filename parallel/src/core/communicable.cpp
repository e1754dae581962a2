/*
 * Keeps the table that turns a key from a message back into the local object, and wraps the two
 * semaphores each object carries.
 */
#include "communicable.h"

#include <cerrno>

#include "cooperative.h"
#include "runner.h"
#include "service.h"

unsigned Communicable::num_comm = 0;
std::vector<Communicable*> key_to_comm(1, nullptr);

namespace {
void waitOn(sem_t* sem) {
  // A signal can interrupt sem_wait; without the retry, lock() would return without holding the
  // semaphore.
  while (sem_wait(sem) != 0 && errno == EINTR) {
  }
}
} // namespace

Communicable::Communicable() : key(++num_comm) {
  // Holds by construction: objects are only built between two resets.
  if (key_to_comm.size() != key)
    key_to_comm.resize(key, nullptr);
  // The table's size equals the key here, so the object lands at its own index: key 1 at entry 1.
  key_to_comm.push_back(this);
  sem_init(&sem_lock, 0, 1);
  // Starting at 0 makes stop() block, and a resume() that comes first is counted, not lost.
  sem_init(&sem_stop, 0, 0);
}

// Nothing is unregistered: the next reset drops the entry.
Communicable::~Communicable() {}

void Communicable::lock() { waitOn(&sem_lock); }
void Communicable::unlock() { sem_post(&sem_lock); }
void Communicable::stop() { waitOn(&sem_stop); }
void Communicable::resume() { sem_post(&sem_stop); }

Communicable* getCommunicable(unsigned key) {
  return key < key_to_comm.size() ? key_to_comm[key] : nullptr;
}

Service* getService(unsigned key) { return dynamic_cast<Service*>(getCommunicable(key)); }
Runner* getRunner(unsigned key) { return dynamic_cast<Runner*>(getCommunicable(key)); }
Cooperative* getCooperative(unsigned key) {
  return dynamic_cast<Cooperative*>(getCommunicable(key));
}

void initCommunicableEnv() {
  key_to_comm.assign(1, nullptr);
  Communicable::num_comm = 0;
}
