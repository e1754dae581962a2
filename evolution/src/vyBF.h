#ifndef VY_BF_H
#define VY_BF_H

#include "vyFunctorBase.h"

// Binary function object; argument types carry their own qualifiers.
template <class A1, class A2, class R>
class vyBF : public vyFunctorBase
{
public:
  typedef A1 first_argument_type;
  typedef A2 second_argument_type;
  typedef R result_type;

  virtual ~vyBF() {}
  virtual R operator()(A1, A2) = 0;
};

#endif
