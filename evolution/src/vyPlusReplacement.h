#ifndef VY_PLUS_REPLACEMENT_H
#define VY_PLUS_REPLACEMENT_H

#include "vyMergeReduce.h"
#include "vyPlus.h"
#include "vyTruncate.h"

// (mu + lambda): the best of parents and offspring together, best first.
template <class Individual>
class vyPlusReplacement : public vyMergeReduce<Individual>
{
public:
  // The base keeps references to the members, which it uses only when called.
  vyPlusReplacement() : vyMergeReduce<Individual>(plus, truncate) {}

  // A copy would keep referring to the original's members.
  vyPlusReplacement(const vyPlusReplacement&) = delete;
  vyPlusReplacement& operator=(const vyPlusReplacement&) = delete;

private:
  vyPlus<Individual> plus;
  vyTruncate<Individual> truncate;
};

#endif
