#ifndef VY_PARALLEL_RUNNER_H
#define VY_PARALLEL_RUNNER_H

#include <pthread.h>
#include <semaphore.h>

#include <atomic>
#include <vector>

#include "communicable.h"
#include "identifiers.h"
#include "thread.h"

// A thread that runs one algorithm. Runners are numbered 1, 2, 3 ... in
// construction order (their definition id); the schema places them on
// processes by that number.
class Runner : public Communicable, public Thread {
public:
  Runner();
  ~Runner() override;

  // The thread body: announce the start, wait until every process knows the
  // run's runner count, run the algorithm, announce the termination.
  void start() override;
  // The algorithm.
  virtual void run() = 0;

  RUNNER_ID getDefinitionID() const { return def_id; }
  // True when this process's schema node lists the runner.
  bool isAssignedLocally() const;

  void waitStarting();
  void notifyContextInitialized();
  void waitContextInitialization();

  // Queues the termination message to every process.
  void terminate();
  void packTermination();
  void notifySendingTermination();

private:
  sem_t sem_started;
  sem_t sem_context;
  RUNNER_ID def_id;
};

extern std::vector<Runner*> the_runners;
extern unsigned num_def_runners;

// Runners placed on this process in the current run.
extern unsigned num_local_exec_runners;
// Runners of the current run, over all processes, not yet terminated.
extern std::atomic<unsigned> num_exec_runners;

// Starts the thread of every local runner, each after the previous one has
// signalled that it runs.
void startRunners();
// Joins the local runner threads.
void joinRunners();
void initRunnersEnv();

// Sums the local counts of all processes into *num_exec (one collective,
// waited for between sleeps).
void collectiveCountOfRunners(const unsigned* num_local_exec, unsigned* num_exec);
bool atLeastOneActiveRunner();
unsigned numberOfActiveRunners();
// Reads a termination message (on the communicator thread).
void unpackTerminationOfRunner();

#endif
