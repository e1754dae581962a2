#ifndef VY_CTRL_C_CONTINUE_H
#define VY_CTRL_C_CONTINUE_H

#include <csignal>
#include <stdexcept>

#include "vyContinue.h"
#include "vySignalHandler.h"

// Goes on until SIGINT or SIGQUIT arrives. One per process: the handler is
// process-wide and stays installed; once a signal has asked the run to stop,
// a second one ends the process at once (a generation that hangs cannot
// hold it).
template <class Individual>
class vyCtrlCContinue : public vyContinue<Individual> {
 public:
  vyCtrlCContinue() {
    if (existCtrlCContinue) throw std::runtime_error("A signal handler for Ctrl C is already defined!\n");
    std::signal(SIGINT, signal_handler);
    std::signal(SIGQUIT, signal_handler);
    existCtrlCContinue = true;
  }

  bool operator()(const vyPop<Individual>&) override { return !arret_demande; }

  std::string className() const override { return "vyCtrlCContinue"; }
};

#endif
