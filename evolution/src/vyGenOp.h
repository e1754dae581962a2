#ifndef VY_GEN_OP_H
#define VY_GEN_OP_H

#include <string>

#include "vyPopulator.h"
#include "vyUF.h"

// A variation operator with any number of parents and children. It works
// through a populator: it reads parents at the cursor (drawing more with
// ++), changes them into children in place and may add further children.
// Every call must leave the destination larger than it found it. A reference
// taken through the populator is valid only until the destination next grows
// (++, insert, or * on a position not drawn yet): take the next parent first,
// or copy.
template <class Individual>
class vyGenOp : public vyUF<vyPopulator<Individual>&, void> {
 public:
  virtual std::string className() const { return "vyGenOp"; }
};

#endif
