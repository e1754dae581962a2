#ifndef VY_UPDATER_H
#define VY_UPDATER_H

#include <string>

#include "vyF.h"

// Something a checkpoint does once per generation (count, time, save).
class vyUpdater : public vyF<void> {
 public:
  virtual void lastCall() {}
  virtual std::string className() const { return "vyUpdater"; }
};

#endif
