#ifndef VY_TIME_COUNTER_H
#define VY_TIME_COUNTER_H

#include <ctime>

#include "vyUpdater.h"
#include "vyValueParam.h"

// Processor time used by the process so far, in seconds.
class vyTimeCounter : public vyUpdater, public vyValueParam<double> {
 public:
  vyTimeCounter() : vyValueParam<double>(0.0, "Time", "No description"), start(0) {}

  void operator()() override {
    start = std::clock();
    value() = static_cast<double>(start) / CLOCKS_PER_SEC;
  }

 private:
  std::clock_t start;
};

#endif
