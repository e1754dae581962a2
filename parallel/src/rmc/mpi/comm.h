#ifndef VY_PARALLEL_COMM_H
#define VY_PARALLEL_COMM_H

#include "reac_thread.h"

// The one thread of a process that talks to MPI during a run: it drains the
// send queue, receives and dispatches messages, and decides when the run ends.
class Communicator : public ReactiveThread {
public:
  // Registers itself as the current communicator, initialises the process's
  // node (MPI, rank, size), loads the schema, then posts the node
  // initialisation semaphore.
  Communicator(int* argc, char*** argv);
  ~Communicator() override;
  void start() override;

  // Starts the loop (qh::run). Wake-ups before it are ignored, so the loop
  // never starts while the main thread still uses MPI or builds the workers.
  void begin();
  // Makes a communicator whose run never started leave without running.
  void cancel();

private:
  std::atomic<bool> begun{false};
  std::atomic<bool> cancelled{false};
};

// The current run's communicator (the same object under both names).
extern ReactiveThread* the_thread;
extern Communicator* communicator_thread;

// While local threads work, the communicator waits at most this long on its
// semaphore before polling MPI, so a message for an idle worker is taken up
// within about a millisecond even when no local event wakes it.
const long COMMUNICATOR_POLL_NS = 1000000L;
// With no local thread active, and after each pass that sent or received a
// message, the communicator polls MPI and sleeps in between, first this long,
// doubling up to COMMUNICATOR_POLL_NS: it uses little processor time, takes a
// message within about one period, and an answer soon after its question.
const long COMMUNICATOR_FIRST_PAUSE_NS = 20000L;
// The pause after `pause` in that back-off.
inline long nextCommunicatorPause(long pause) {
  return 2 * pause < COMMUNICATOR_POLL_NS ? 2 * pause : COMMUNICATOR_POLL_NS;
}

// Below this, a pause of the communicator polls instead of sleeping, so that a
// wake-up from a thread of the process needs no system call. The
// measurements behind the figure: bench/farm/README.md.
const long COMMUNICATOR_SPIN_NS = 20000L;
// The communicator's wait of at most `pause`: true when woken, false on
// time-out or, for a short pause, as soon as a message is waiting.
bool communicatorPause(long pause);

void wakeUpCommunicator();
// (Re)initialises the node initialisation semaphore to 0.
void initCommunication();
void waitNodeInitialization();

#endif
