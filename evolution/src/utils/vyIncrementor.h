#ifndef VY_INCREMENTOR_H
#define VY_INCREMENTOR_H

#include <string>

#include "vyUpdater.h"

// Adds a step to a counter that the caller owns.
template <class T>
class vyIncrementor : public vyUpdater {
 public:
  explicit vyIncrementor(T& c, T step = T(1)) : counter(c), stepsize(step) {}

  void operator()() override { counter += stepsize; }
  std::string className() const override { return "vyIncrementor"; }

 private:
  T& counter;
  T stepsize;
};

#endif
