#ifndef VY_FUNCTOR_STORE_H
#define VY_FUNCTOR_STORE_H

#include <stdexcept>
#include <vector>

#include "vyFunctorBase.h"

// Owns function objects created on the heap and deletes them, in the order
// stored, when it goes away.
class vyFunctorStore
{
public:
  vyFunctorStore() {}
  virtual ~vyFunctorStore();

  // Copying would delete every stored object twice.
  vyFunctorStore(const vyFunctorStore&) = delete;
  vyFunctorStore& operator=(const vyFunctorStore&) = delete;

  // Takes ownership of r and hands it back as a reference.
  template <class Functor>
  Functor& store(Functor* r)
  {
    if (r == nullptr)
      throw std::invalid_argument("null function object given to vyFunctorStore::store");
    vec.push_back(r);
    return *r;
  }

protected:
  // Entries may be nulled by a derived store that released one itself.
  std::vector<vyFunctorBase*> vec;
};

#endif
