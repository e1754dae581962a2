#ifndef VY_PLUS_H
#define VY_PLUS_H

#include "vyMerge.h"

// Appends a copy of every source individual, in index order.
template <class Individual>
class vyPlus : public vyMerge<Individual>
{
public:
  void operator()(const vyPop<Individual>& source, vyPop<Individual>& destination) override
  {
    destination.reserve(source.size() + destination.size());
    for (std::size_t i = 0; i < source.size(); ++i)
      destination.push_back(source[i]);
  }
};

#endif
