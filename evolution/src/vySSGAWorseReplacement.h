#ifndef VY_SSGA_WORSE_REPLACEMENT_H
#define VY_SSGA_WORSE_REPLACEMENT_H

#include "vyLinearTruncate.h"
#include "vyPlus.h"
#include "vyReduceMerge.h"

// Steady state: the offspring take the places of the worst parents.
template <class Individual>
class vySSGAWorseReplacement : public vyReduceMerge<Individual>
{
public:
  // The base keeps references to the members, which it uses only when called.
  vySSGAWorseReplacement() : vyReduceMerge<Individual>(truncate, plus) {}

  // A copy would keep referring to the original's members.
  vySSGAWorseReplacement(const vySSGAWorseReplacement&) = delete;
  vySSGAWorseReplacement& operator=(const vySSGAWorseReplacement&) = delete;

private:
  vyLinearTruncate<Individual> truncate;
  vyPlus<Individual> plus;
};

#endif
