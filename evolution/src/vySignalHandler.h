#ifndef VY_SIGNAL_HANDLER_H
#define VY_SIGNAL_HANDLER_H

#include <atomic>
#include <csignal>

// Set by signal_handler when SIGINT or SIGQUIT arrives; read by the
// interrupt criterion. A lock-free atomic may be written in signal context
// and, unlike a volatile flag, read safely on another thread (the criterion
// runs on a runner thread under the parallel runtime).
extern std::atomic<std::sig_atomic_t> arret_demande;
static_assert(std::atomic<std::sig_atomic_t>::is_always_lock_free,
              "the interrupt flag must be safe to set from a signal handler");

// Whether the interrupt criterion has installed the handler in this process.
extern bool existCtrlCContinue;

// Sets the flag; when it is already set, ends the process by the signal.
extern "C" void signal_handler(int sig);

#endif
