#ifndef VY_PARALLEL_NODE_H
#define VY_PARALLEL_NODE_H

#include <string>

#include "identifiers.h"

// The process's MPI environment: one per process, set up by the first
// initNode and torn down at process exit, so that several runs of the
// runtime in one process share one initialised MPI.
class MPIThreadedEnv {
public:
  // Creates the environment on the first call; later calls do nothing.
  static void init(int* argc, char*** argv);
  // MPI_Finalize, at most once.
  static void finalize();

  static bool initialized();
  static bool finalized();
  // How many times this process has called MPI_Init_thread (0 or 1).
  static unsigned numberOfInitializations();

  ~MPIThreadedEnv();
  MPIThreadedEnv(const MPIThreadedEnv&) = delete;
  MPIThreadedEnv& operator=(const MPIThreadedEnv&) = delete;

private:
  MPIThreadedEnv(int* argc, char*** argv);
};

// Initialises MPI once per process and reads this process's rank and the job size.
void initNode(int* argc, char*** argv);


// Ends this process (status 1, no MPI call) when it was started by MPICH's
// launcher and the launcher's proxy that started it is gone: an aborted job
// whose launcher died before it could kill every process would otherwise
// leave them running. A thread of its own calls it every 10 ms from the first
// initNode on, whatever the other threads wait on; the communicator also
// calls it in its waits (one system call per pass).
void endIfLauncherGone();

RANK_ID getNodeRank();
int getNumberOfNodes();

// A fatal error of the runtime: the message goes to standard error, then the
// whole job ends with the status (MPI_Abort once MPI is up, exit before), so
// that no other process waits for ever on one that has stopped. During a run
// the abort is made by the communicator, the one thread then allowed to call
// MPI: another thread hands it over and waits; if the communicator has not
// acted within 5 s, that thread ends its process without MPI.
[[noreturn]] void fatalError(const std::string& message, int status = 1);

// Communicator thread: it makes every MPI call of the process from the first
// to the second call, and there (and in each pass of its loop, through
// abortIfHandedOver) makes an abort another thread has handed to it.
void beginRunMpiCalls();
void endRunMpiCalls();
void abortIfHandedOver();

#endif
