#ifndef VY_HOW_MANY_H
#define VY_HOW_MANY_H

#include <cstdint>
#include <istream>
#include <ostream>

#include "vyPersistent.h"

// A number of individuals relative to a population size: count 0 means rate
// times the size, a negative count the size minus |count|, a positive count
// exactly that many. Text form: "50% " for a rate, "12 " for a count.
class vyHowMany : public vyPersistent {
 public:
  // Throws std::runtime_error for a negative or non-finite rate, and for a
  // count that does not fit the count's range.
  explicit vyHowMany(double value = 1.0, bool interpretAsRate = true);

  unsigned operator()(unsigned size) const;

  void printOn(std::ostream& os) const override;
  void readFrom(std::istream& is) override;

  double getRate() const { return rate; }
  std::int32_t getCount() const { return count; }

 private:
  double rate;
  std::int32_t count;
};

#endif
