#ifndef VY_RND_GENERATOR_H
#define VY_RND_GENERATOR_H

#include "vyF.h"

// Base of the value generators initialisers draw genes from.
template <class T>
class vyRndGenerator : public vyF<T>
{
public:
  virtual ~vyRndGenerator() {}
  virtual T operator()() = 0;
};

#endif
