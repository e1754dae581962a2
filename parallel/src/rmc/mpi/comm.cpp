#include "comm.h"

#include <semaphore.h>
#include <sys/prctl.h>

#include <cerrno>

#include "mess.h"
#include "node.h"
#include "param.h"
#include "qh_debug.h"
#include "recv.h"
#include "runner.h"
#include "scheduler.h"
#include "send.h"

ReactiveThread* the_thread = nullptr;
Communicator* communicator_thread = nullptr;

namespace {
sem_t sem_comm_init;
bool sem_comm_init_initialized = false;
} // namespace

Communicator::Communicator(int* argc, char*** argv) {
  the_thread = this;
  initNode(argc, argv);
  loadRMCParameters(*argc, *argv);
  sem_post(&sem_comm_init);
}

Communicator::~Communicator() {
  if (the_thread == this)
    the_thread = nullptr;
}

void Communicator::begin() {
  begun = true;
  wakeUp();
}

void Communicator::cancel() {
  cancelled = true;
  wakeUp();
}

void Communicator::start() {
  // Asleep until the run starts (or is given up).
  do
    sleep();
  while (!begun && !cancelled);
  if (!cancelled) {
    beginRunMpiCalls();
    // The kernel may stretch a timed wait by its timer slack (50 us by
    // default), longer than the back-off's first sleeps: every hop of a
    // message waited that much more.
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    long pause = COMMUNICATOR_POLL_NS;
    for (;;) {
      bool traffic = sendMessages();
      if (!atLeastOneActiveRunner() && !atLeastOneActiveThread() && allResourcesFree())
        break;
      traffic = receiveMessages() || traffic;
      // A bounded wait instead of a plain sleep: messages are taken up within
      // COMMUNICATOR_POLL_NS while local threads run, and the loop can never
      // sleep for ever on a wake-up that nobody gives. A message is often
      // answered soon (a release, a task, a result), so after one the wait
      // starts short again and backs off to the poll period.
      pause = traffic ? COMMUNICATOR_FIRST_PAUSE_NS : nextCommunicatorPause(pause);
      communicatorPause(pause);
      endIfLauncherGone();
    }
  }
  waitBuffers();
  endRunMpiCalls();
  // Threads still asleep (workers of a run without runners) must not keep
  // qh::finalize waiting.
  stopReactiveThreads();
  printDebugMessage("finalizing");
}

bool communicatorPause(long pause) {
  if (pause > COMMUNICATOR_SPIN_NS)
    return the_thread->sleepFor(pause);
  const long end = monotonicNs() + pause;
  do {
    if (the_thread->takeWakeUp())
      return true;
    int src = 0, tag = 0;
    if (probeMessage(src, tag))
      return false;
  } while (monotonicNs() < end);
  return false;
}

void wakeUpCommunicator() {
  if (the_thread)
    the_thread->wakeUp();
}

void initCommunication() {
  if (sem_comm_init_initialized)
    sem_destroy(&sem_comm_init);
  sem_init(&sem_comm_init, 0, 0);
  sem_comm_init_initialized = true;
}

void waitNodeInitialization() {
  while (sem_wait(&sem_comm_init) != 0 && errno == EINTR) {
  }
}
