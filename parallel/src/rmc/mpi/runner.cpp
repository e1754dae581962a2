// The MPI side of runners: placement, the run's runner count and the
// termination protocol.
#include "runner.h"

#include <mpi.h>

#include <ctime>
#include <string>

#include "comm.h"
#include "mess.h"
#include "node.h"
#include "qh_debug.h"
#include "schema.h"
#include "send.h"

unsigned num_local_exec_runners = 0;
std::atomic<unsigned> num_exec_runners{0};

bool Runner::isAssignedLocally() const { return isRunnerAssignedLocally(def_id); }

// Queues one request for every rank; this runner is packed only when the queue is drained, so it
// must still exist then.
void Runner::terminate() { sendToAll(this, TERMINATION_TAG); }

void Runner::packTermination() { pack(def_id); }

// Called by packRequest after packing but before sendMessageToAll, so the runner turns passive
// before MPI has the message.
void Runner::notifySendingTermination() {
  printDebugMessage("I am informed that everyone received my termination notification.");
  setPassive();
}

void collectiveCountOfRunners(const unsigned* num_local_exec, unsigned* num_exec) {
  unsigned local = *num_local_exec;
  // A peer may still be setting up, for seconds: MPICH serves a blocking
  // collective by polling, a whole core for that long. A non-blocking one,
  // tested between sleeps that back off as the idle wait does, costs
  // little and adds at most one pause to the start.
  MPI_Request req;
  MPI_Iallreduce(&local, num_exec, 1, MPI_UNSIGNED, MPI_SUM, MPI_COMM_WORLD, &req);
  long pause = COMMUNICATOR_FIRST_PAUSE_NS;
  for (;;) {
    int done = 0;
    MPI_Test(&req, &done, MPI_STATUS_IGNORE);
    if (done)
      return;
    abortIfHandedOver();
    const struct timespec wait = {0, pause};
    nanosleep(&wait, nullptr);
    pause = nextCommunicatorPause(pause);
  }
}

bool atLeastOneActiveRunner() { return num_exec_runners.load() != 0; }
unsigned numberOfActiveRunners() { return num_exec_runners.load(); }

void unpackTerminationOfRunner() {
  RUNNER_ID id = 0;
  unpack(id);
  // Runner ids start at 1, so with 3 runners defined both 0 and 4 are refused.
  if (id == 0 || id > num_def_runners)
    fatalError("rank " + std::to_string(getNodeRank()) + ": termination of runner " +
               std::to_string(id) + ", but the program defines " +
               std::to_string(num_def_runners) + " runners");
  // Only the communicator writes the count, so a plain check before the
  // decrement cannot race.
  if (num_exec_runners.load() == 0)
    fatalError("rank " + std::to_string(getNodeRank()) + ": termination of runner " +
               std::to_string(id) + " received after every runner of the run had terminated");
  // The result of the decrement itself is tested: a count of 1 becomes 0 and stops the reactive
  // threads.
  unsigned left = --num_exec_runners;
  printDebugMessage("I'm noticed of the termination of a runner");
  if (left == 0) {
    printDebugMessage("All the runners have terminated - now stopping the reactive threads.");
    stopReactiveThreads();
    printDebugMessage("Reactive threads stopped!");
  }
  // Comes after the decrement, so that a communicator looking again reads the new count.
  wakeUpCommunicator();
}
