#ifndef VY_PERIODIC_CONTINUE_H
#define VY_PERIODIC_CONTINUE_H

#include <cstdint>
#include <stdexcept>

#include "vyContinue.h"

// Answers false on every period-th call (a migration or output period).
template <class Individual>
class vyPeriodicContinue : public vyContinue<Individual> {
 public:
  explicit vyPeriodicContinue(unsigned p, unsigned c = 0) : period(p), counter(c) {
    // The remainder taken on each call would divide by zero.
    if (period == 0) throw std::logic_error("vyPeriodicContinue: the period must be at least 1");
  }

  // The counter moves before the test: period 3 from 0 answers true, true, false, while a start of
  // 2 makes the first call false.
  bool operator()(const vyPop<Individual>&) override { return ++counter % period != 0; }

 private:
  std::uint32_t period;
  std::uint32_t counter;
};

#endif
