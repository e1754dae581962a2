#ifndef VY_CONTINUE_H
#define VY_CONTINUE_H

#include <istream>
#include <ostream>
#include <string>

#include "vyPersistent.h"
#include "vyPop.h"
#include "vyUF.h"

// A stopping criterion, asked once per generation: true to go on, false to
// stop. Criteria are persistent so that counting ones can be saved.
template <class Individual>
class vyContinue : public vyUF<const vyPop<Individual>&, bool>, public vyPersistent {
 public:
  virtual std::string className() const { return "vyContinue"; }
  void readFrom(std::istream&) override {}
  void printOn(std::ostream&) const override {}
};

#endif
