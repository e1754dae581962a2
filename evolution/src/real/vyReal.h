#ifndef VY_REAL_H
#define VY_REAL_H

#include <string>

#include "vyVector.h"

// Real-valued genome: a vector of doubles with the vector genome's fitness,
// text form and ordering.
template <class Fitness>
class vyReal : public vyVector<Fitness, double>
{
public:
  explicit vyReal(unsigned size = 0, double value = 0.0) : vyVector<Fitness, double>(size, value) {}
  virtual ~vyReal() {}

  virtual std::string className() const { return "vyReal"; }
};

#endif
