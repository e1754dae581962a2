#ifndef VY_TIMED_STATE_SAVER_H
#define VY_TIMED_STATE_SAVER_H

#include <ctime>
#include <string>

#include "vyState.h"
#include "vyUpdater.h"

// Saves the state when at least interval seconds have passed since the last
// save, into "<prefix><s>.<ext>" with s the seconds since construction. A
// save that fails is reported on standard error and recorded in
// vyOutputStatus; the run goes on.
class vyTimedStateSaver : public vyUpdater {
 public:
  vyTimedStateSaver(const vyState& state, std::time_t interval, std::string prefix = "state",
                    std::string extension = "sav");

  void operator()() override;
  std::string className() const override { return "vyTimedStateSaver"; }

 private:
  const vyState& state;
  std::time_t interval;
  std::time_t lastSave;
  std::time_t firstTime;
  std::string prefix;
  std::string extension;
};

#endif
