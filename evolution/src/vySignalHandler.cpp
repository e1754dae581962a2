#include "vySignalHandler.h"

std::atomic<std::sig_atomic_t> arret_demande(0);
bool existCtrlCContinue = false;

extern "C" void signal_handler(int) { arret_demande = 1; }
