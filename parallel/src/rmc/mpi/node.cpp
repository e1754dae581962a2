#include "node.h"

#include <mpi.h>

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <string>

#include "comm.h"
#include "vyLauncherRank.h"

namespace {

// Read by the launcher's watch thread too.
std::atomic<int> rk{0};
int sz = 0;

std::atomic<bool> mpi_initialized{false};
std::atomic<bool> mpi_finalized{false};
std::atomic<unsigned> mpi_init_calls{0};

// The launcher's per-host proxy that started this process, taken at the
// first start-up; 0 before, -1 when the process was not started by one.
std::atomic<pid_t> launcher{0};

// Started by MPICH's launcher: the process has a launcher's rank and its
// parent is the launcher's proxy. A process started otherwise (alone, by a
// helper or a shell that may leave) is never ended on its parent's account.
bool startedByLauncher(pid_t parent) {
  if (parent <= 1 || vyLauncherRank() < 0)
    return false;
  std::ifstream comm("/proc/" + std::to_string(parent) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name == "hydra_pmi_proxy";
}

// Checks the launcher every few milliseconds from a thread of its own, which
// makes no MPI call, so that a process ends whatever it is waiting on: set-up
// before qh::run, a collective, a send that never completes, qh::finalize.
void* watchLauncher(void*) {
  const struct timespec period = {0, 10 * 1000 * 1000};
  for (;;) {
    nanosleep(&period, nullptr);
    endIfLauncherGone();
  }
  return nullptr;
}

void startLauncherWatch() {
  pthread_t watch;
  if (pthread_create(&watch, nullptr, watchLauncher, nullptr) == 0)
    pthread_detach(watch);
  // Without the thread the communicator's own checks remain.
}

// MPI is called from the main thread (set-up, exit) and the communicator
// thread (the run), never at the same time.
const int required_level = MPI_THREAD_SERIALIZED;

// The thread that makes a run's MPI calls, while it does, and the status of
// an abort another thread has handed to it (0: none).
std::mutex run_calls_guard;
bool run_calls_set = false;
pthread_t run_calls_thread;
std::atomic<int> handed_abort{0};

// How long a thread that handed its abort over waits for it before ending
// its process without MPI (the launcher then ends the others): the
// communicator may be blocked in an MPI call that never returns.
const int HANDED_ABORT_WAIT_S = 5;

[[noreturn]] void abortJob(int status) {
  // The launcher kills every process of the job on an abort, and may drop
  // what is still in transit on their error streams: give the message a
  // moment to reach the terminal first.
  struct timespec pause = {0, 300 * 1000 * 1000};
  nanosleep(&pause, nullptr);
  MPI_Abort(MPI_COMM_WORLD, status);
  std::exit(status);
}

const char* levelName(int level) {
  switch (level) {
  case MPI_THREAD_SINGLE: return "MPI_THREAD_SINGLE";
  case MPI_THREAD_FUNNELED: return "MPI_THREAD_FUNNELED";
  case MPI_THREAD_SERIALIZED: return "MPI_THREAD_SERIALIZED";
  case MPI_THREAD_MULTIPLE: return "MPI_THREAD_MULTIPLE";
  default: return "an unknown thread level";
  }
}

void refuseLevel(int provided) {
  fatalError(std::string("the MPI library provides ") + levelName(provided) +
             ", the runtime needs at least MPI_THREAD_SERIALIZED\n", 2);
}

} // namespace

MPIThreadedEnv::MPIThreadedEnv(int* argc, char*** argv) {
  int already = 0;
  MPI_Initialized(&already);
  if (!already) {
    int provided = MPI_THREAD_SINGLE;
    mpi_init_calls++;
    MPI_Init_thread(argc, argv, required_level, &provided);
    mpi_initialized = true;
    if (provided < required_level)
      refuseLevel(provided);
  } else {
    // Started by the program itself: accept it only at a level we can use.
    mpi_initialized = true;
    int provided = MPI_THREAD_SINGLE;
    MPI_Query_thread(&provided);
    if (provided < required_level)
      refuseLevel(provided);
  }
}

MPIThreadedEnv::~MPIThreadedEnv() { finalize(); }

void MPIThreadedEnv::init(int* argc, char*** argv) {
  static MPIThreadedEnv env(argc, argv);
  (void)env;
}

void MPIThreadedEnv::finalize() {
  if (!mpi_initialized || mpi_finalized.exchange(true))
    return;
  int done = 0;
  MPI_Finalized(&done);
  if (!done)
    MPI_Finalize();
}

bool MPIThreadedEnv::initialized() { return mpi_initialized; }
bool MPIThreadedEnv::finalized() { return mpi_finalized; }
unsigned MPIThreadedEnv::numberOfInitializations() { return mpi_init_calls; }

void initNode(int* argc, char*** argv) {
  if (launcher == 0) {
    const pid_t parent = getppid();
    launcher = startedByLauncher(parent) ? parent : -1;
    if (launcher > 0)
      startLauncherWatch();
  }
  MPIThreadedEnv::init(argc, argv);
  int rank = 0;
  MPI_Comm_rank(MPI_COMM_WORLD, &rank);
  rk = rank;
  MPI_Comm_size(MPI_COMM_WORLD, &sz);
}

void endIfLauncherGone() {
  pid_t expected = launcher;
  if (expected <= 0 || getppid() == expected)
    return;
  // The launcher kills the job's processes from its proxy on an abort; a
  // proxy that dies first leaves them waiting for ever for runners that will
  // never end (and holding the caller's pipes). Nothing is left to talk to,
  // so no MPI call: just end.
  std::fprintf(stderr, "process of rank %d: its launcher (process %ld) is gone; ending\n", rk.load(),
               static_cast<long>(expected));
  std::fflush(stderr);
  std::_Exit(1);
}

RANK_ID getNodeRank() { return rk; }
int getNumberOfNodes() { return sz; }

void fatalError(const std::string& message, int status) {
  if (status == 0)
    status = 1;
  std::fputs(message.c_str(), stderr);
  if (message.empty() || message.back() != '\n')
    std::fputc('\n', stderr);
  std::fflush(stderr);
  // During a run MPI is up and only the communicator may call it, even to
  // ask whether it is up.
  bool hand_over = false;
  {
    std::lock_guard<std::mutex> lock(run_calls_guard);
    if (run_calls_set && !pthread_equal(run_calls_thread, pthread_self())) {
      int none = 0;
      handed_abort.compare_exchange_strong(none, status); // a second one adds nothing
      hand_over = true;
    }
  }
  if (hand_over) {
    wakeUpCommunicator();
    struct timespec wait = {HANDED_ABORT_WAIT_S, 0};
    while (nanosleep(&wait, &wait) != 0) {
    }
    std::fprintf(stderr, "process of rank %d: the communicator did not end the job within %d s; ending\n", rk.load(),
                 HANDED_ABORT_WAIT_S);
    std::fflush(stderr);
    std::_Exit(status);
  }
  int up = 0, down = 0;
  MPI_Initialized(&up);
  MPI_Finalized(&down);
  if (up && !down)
    abortJob(status);
  std::exit(status);
}

void beginRunMpiCalls() {
  std::lock_guard<std::mutex> lock(run_calls_guard);
  run_calls_thread = pthread_self();
  run_calls_set = true;
}

void endRunMpiCalls() {
  {
    std::lock_guard<std::mutex> lock(run_calls_guard);
    run_calls_set = false;
  }
  abortIfHandedOver();
}

void abortIfHandedOver() {
  const int status = handed_abort.load();
  if (status != 0)
    abortJob(status);
}
