/*
 * Hands both individuals to the wrapped operator and passes its answer on; that single flag cannot
 * tell which one changed, so both lose their fitness.
 */
#ifndef VY_INVALIDATE_QUAD_OP_H
#define VY_INVALIDATE_QUAD_OP_H

#include "vyQuadOp.h"

// Invalidates both children when the wrapped crossover changed either.
template <class Individual>
class vyInvalidateQuadOp : public vyQuadOp<Individual> {
 public:
  explicit vyInvalidateQuadOp(vyQuadOp<Individual>& o) : op(o) {}

  bool operator()(Individual& a, Individual& b) override {
    if (op(a, b)) {
      a.invalidate();
      b.invalidate();
      return true;
    }
    return false;
  }

 private:
  vyQuadOp<Individual>& op;
};

#endif
