#include "vySignalHandler.h"

std::atomic<std::sig_atomic_t> arret_demande(0);
bool existCtrlCContinue = false;

// The first signal asks the run to stop after its generation; a second one,
// while that request stands (a generation that hangs), ends the process at
// once, as the signal would without the handler. Only async-signal-safe
// calls here.
extern "C" void signal_handler(int sig) {
  if (arret_demande) {
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  arret_demande = 1;
}
