#ifndef VY_STLF_H
#define VY_STLF_H

#include "vyF.h"

// Non-polymorphic handle on a vyF, copyable by value, so a nullary function
// object can be passed where the standard algorithms expect a generator.
template <class R>
class vySTLF
{
public:
  typedef R result_type;

  explicit vySTLF(vyF<R>& f) : func(f) {}
  R operator()() { return func(); }

private:
  vyF<R>& func;
};

#endif
