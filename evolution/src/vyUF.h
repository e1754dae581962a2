#ifndef VY_UF_H
#define VY_UF_H

#include "vyFunctorBase.h"

// Unary function object. The argument type carries its own reference and
// const qualifiers (e.g. vyUF<vyPop<Indi>&, void>).
template <class A1, class R>
class vyUF : public vyFunctorBase
{
public:
  typedef A1 argument_type;
  typedef R result_type;

  virtual ~vyUF() {}
  virtual R operator()(A1) = 0;
};

#endif
