#ifndef VY_MON_OP_H
#define VY_MON_OP_H

#include <string>

#include "vyOp.h"
#include "vyUF.h"

// Mutation: changes one individual, true when it changed it.
template <class Individual>
class vyMonOp : public vyOp<Individual>, public vyUF<Individual&, bool>
{
public:
  vyMonOp() : vyOp<Individual>(vyOp<Individual>::unary) {}
  virtual ~vyMonOp() {}
  virtual std::string className() const { return "vyMonOp"; }
  virtual bool operator()(Individual& indi) = 0;
};

#endif
