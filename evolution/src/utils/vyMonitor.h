#ifndef VY_MONITOR_H
#define VY_MONITOR_H

#include <string>
#include <vector>

#include "vyF.h"
#include "vyParam.h"

// Outputs the current values of watched parameters, once per generation.
// The parameters are neither copied nor owned.
class vyMonitor : public vyF<vyMonitor&> {
 public:
  virtual void lastCall() {}
  virtual void add(const vyParam& param) { vec.push_back(&param); }
  virtual std::string className() const { return "vyMonitor"; }

 protected:
  std::vector<const vyParam*> vec;
};

#endif
