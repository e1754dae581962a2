#ifndef VY_SSGA_DET_TOURNAMENT_REPLACEMENT_H
#define VY_SSGA_DET_TOURNAMENT_REPLACEMENT_H

#include "vyDetTournamentTruncate.h"
#include "vyPlus.h"
#include "vyReduceMerge.h"

// Steady state: the offspring take the places of losers of inverse
// deterministic tournaments among the parents.
template <class Individual>
class vySSGADetTournamentReplacement : public vyReduceMerge<Individual>
{
public:
  // The base keeps references to the members, which it uses only when called.
  explicit vySSGADetTournamentReplacement(unsigned tournamentSize = 2)
      : vyReduceMerge<Individual>(truncate, plus), truncate(tournamentSize)
  {
  }

  // A copy would keep referring to the original's members.
  vySSGADetTournamentReplacement(const vySSGADetTournamentReplacement&) = delete;
  vySSGADetTournamentReplacement& operator=(const vySSGADetTournamentReplacement&) = delete;

private:
  vyDetTournamentTruncate<Individual> truncate;
  vyPlus<Individual> plus;
};

#endif
