/*
 * Deletes the owned objects through their virtual base destructor, skipping nulled entries.
 */
#include "vyFunctorStore.h"

vyFunctorStore::~vyFunctorStore()
{
  for (std::size_t i = 0; i < vec.size(); ++i)
    delete vec[i];
}
