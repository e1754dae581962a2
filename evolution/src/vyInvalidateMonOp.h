#ifndef VY_INVALIDATE_MON_OP_H
#define VY_INVALIDATE_MON_OP_H

#include "vyMonOp.h"

// Invalidates the fitness of an individual that the wrapped mutation changed,
// so that only changed individuals are evaluated again.
template <class Individual>
class vyInvalidateMonOp : public vyMonOp<Individual> {
 public:
  explicit vyInvalidateMonOp(vyMonOp<Individual>& o) : op(o) {}

  bool operator()(Individual& indi) override {
    if (op(indi)) {
      indi.invalidate();
      return true;
    }
    return false;
  }

 private:
  vyMonOp<Individual>& op;
};

#endif
