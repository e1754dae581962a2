#ifndef VY_EP_REPLACEMENT_H
#define VY_EP_REPLACEMENT_H

#include "vyEPReduce.h"
#include "vyMergeReduce.h"
#include "vyPlus.h"

// Parents and offspring together, reduced by EP tournament.
template <class Individual>
class vyEPReplacement : public vyMergeReduce<Individual>
{
public:
  // The base keeps references to the members, which it uses only when called.
  explicit vyEPReplacement(unsigned tournamentSize = 6)
      : vyMergeReduce<Individual>(plus, epReduce), epReduce(tournamentSize)
  {
  }

  // A copy would keep referring to the original's members.
  vyEPReplacement(const vyEPReplacement&) = delete;
  vyEPReplacement& operator=(const vyEPReplacement&) = delete;

private:
  vyPlus<Individual> plus;
  vyEPReduce<Individual> epReduce;
};

#endif
