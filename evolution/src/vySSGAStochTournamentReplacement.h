#ifndef VY_SSGA_STOCH_TOURNAMENT_REPLACEMENT_H
#define VY_SSGA_STOCH_TOURNAMENT_REPLACEMENT_H

#include "vyPlus.h"
#include "vyReduceMerge.h"
#include "vyStochTournamentTruncate.h"

// Steady state: the offspring take the places of losers of inverse binary
// stochastic tournaments among the parents.
template <class Individual>
class vySSGAStochTournamentReplacement : public vyReduceMerge<Individual>
{
public:
  // The base keeps references to the members, which it uses only when called.
  explicit vySSGAStochTournamentReplacement(double tournamentRate = 1.0)
      : vyReduceMerge<Individual>(truncate, plus), truncate(tournamentRate)
  {
  }

  // A copy would keep referring to the original's members.
  vySSGAStochTournamentReplacement(const vySSGAStochTournamentReplacement&) = delete;
  vySSGAStochTournamentReplacement& operator=(const vySSGAStochTournamentReplacement&) = delete;

private:
  vyStochTournamentTruncate<Individual> truncate;
  vyPlus<Individual> plus;
};

#endif
