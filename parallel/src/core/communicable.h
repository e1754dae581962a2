#ifndef VY_PARALLEL_COMMUNICABLE_H
#define VY_PARALLEL_COMMUNICABLE_H

#include <semaphore.h>

#include <vector>

class Service;
class Runner;
class Cooperative;

// Base of every object a message can address. Keys are handed out 1, 2, 3 ...
// in construction order, so every process, building the same objects in the
// same order, gives a key the same meaning.
class Communicable {
public:
  Communicable();
  virtual ~Communicable();

  unsigned getKey() const { return key; }

  // Mutual exclusion between the owner's thread and the communicator.
  void lock();
  void unlock();
  // Blocks the caller until another thread calls resume().
  void stop();
  void resume();

  // Number of keys handed out since the last reset.
  static unsigned num_comm;

protected:
  unsigned key;

private:
  sem_t sem_lock;
  sem_t sem_stop;
};

// Indexed by key; entry 0 is always null.
extern std::vector<Communicable*> key_to_comm;

// Null for key 0, a key not handed out, or (typed forms) an object of another class.
Communicable* getCommunicable(unsigned key);
Service* getService(unsigned key);
Runner* getRunner(unsigned key);
Cooperative* getCooperative(unsigned key);

void initCommunicableEnv();

#endif
