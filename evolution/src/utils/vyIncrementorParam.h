#ifndef VY_INCREMENTOR_PARAM_H
#define VY_INCREMENTOR_PARAM_H

#include <string>

#include "vyUpdater.h"
#include "vyValueParam.h"

// A counter of its own that monitors can show ("Gen." counts generations).
template <class T>
class vyIncrementorParam : public vyUpdater, public vyValueParam<T> {
 public:
  explicit vyIncrementorParam(std::string name, T step = T(1))
      : vyValueParam<T>(T(0), name, "No description"), stepsize(step) {}

  void operator()() override { this->value() += stepsize; }
  std::string className() const override { return "vyIncrementorParam"; }

 private:
  T stepsize;
};

#endif
