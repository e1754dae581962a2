#ifndef VY_QUAD_OP_H
#define VY_QUAD_OP_H

#include <string>

#include "vyBF.h"
#include "vyOp.h"

// In-place crossover: both individuals become children; true when either
// changed.
template <class Individual>
class vyQuadOp : public vyOp<Individual>, public vyBF<Individual&, Individual&, bool>
{
public:
  vyQuadOp() : vyOp<Individual>(vyOp<Individual>::quadratic) {}
  virtual ~vyQuadOp() {}
  virtual std::string className() const { return "vyQuadOp"; }
  virtual bool operator()(Individual& a, Individual& b) = 0;
};

#endif
