#ifndef VY_COUNTED_STATE_SAVER_H
#define VY_COUNTED_STATE_SAVER_H

#include <string>

#include "vyState.h"
#include "vyUpdater.h"

// Saves the state every interval-th generation into "<prefix><n>.<ext>"
// (n the generation), and at the end into "<prefix>LastGen.<ext>" when asked
// to. An interval of 0 saves only at the end. A save that fails is reported
// on standard error and recorded in vyOutputStatus; the run goes on. Every
// save is durable (vyState::save) unless the environment holds
// VY_SYNC_SAVES=last: then only the last one is; any other value than "all"
// or "last" is refused at construction (std::runtime_error).
class vyCountedStateSaver : public vyUpdater {
 public:
  vyCountedStateSaver(const vyState& state, unsigned interval, unsigned counter = 0,
                      bool saveOnLastCall = true, std::string prefix = "state",
                      std::string extension = "sav");

  void operator()() override;
  void lastCall() override;
  std::string className() const override { return "vyCountedStateSaver"; }

  // The file a save at generation n goes to.
  std::string fileName(unsigned n) const;
  std::string lastFileName() const;

 private:
  const vyState& state;
  unsigned interval;
  unsigned counter;
  bool saveOnLastCall;
  std::string prefix;
  std::string extension;
  bool syncEvery;
};

#endif
