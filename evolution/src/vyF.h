/*
 * Adds a call without arguments, returning R, to the common functor root.
 */
#ifndef VY_F_H
#define VY_F_H

#include "vyFunctorBase.h"

// Nullary function object.
template <class R>
class vyF : public vyFunctorBase
{
public:
  typedef R result_type;

  virtual ~vyF() {}
  virtual R operator()() = 0;
};

#endif
