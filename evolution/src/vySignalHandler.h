#ifndef VY_SIGNAL_HANDLER_H
#define VY_SIGNAL_HANDLER_H

#include <csignal>

// Set by signal_handler when SIGINT or SIGQUIT arrives; read by the
// interrupt criterion. Only a sig_atomic_t may be written in signal context.
extern volatile std::sig_atomic_t arret_demande;

// Whether the interrupt criterion has installed the handler in this process.
extern bool existCtrlCContinue;

extern "C" void signal_handler(int sig);

#endif
