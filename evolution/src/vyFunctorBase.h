#ifndef VY_FUNCTOR_BASE_H
#define VY_FUNCTOR_BASE_H

// Common root of all function objects, so that any of them can be deleted
// through one pointer type (see vyFunctorStore).
class vyFunctorBase
{
public:
  virtual ~vyFunctorBase() {}
};

#endif
