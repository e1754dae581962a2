#ifndef VY_COMMA_REPLACEMENT_H
#define VY_COMMA_REPLACEMENT_H

#include "vyMergeReduce.h"
#include "vyNoElitism.h"
#include "vyTruncate.h"

// (mu, lambda): the best of the offspring only, sorted best first.
template <class Individual>
class vyCommaReplacement : public vyMergeReduce<Individual>
{
public:
  // The base keeps references to the members, which it uses only when called.
  vyCommaReplacement() : vyMergeReduce<Individual>(noElitism, truncate) {}

  // A copy would keep referring to the original's members.
  vyCommaReplacement(const vyCommaReplacement&) = delete;
  vyCommaReplacement& operator=(const vyCommaReplacement&) = delete;

private:
  vyNoElitism<Individual> noElitism;
  vyTruncate<Individual> truncate;
};

#endif
