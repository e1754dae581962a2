#ifndef VY_STOCH_TOURNAMENT_SELECT_H
#define VY_STOCH_TOURNAMENT_SELECT_H

#include <iostream>

#include "vyRNG.h"
#include "vySelectOne.h"
#include "vySelectors.h"

// Binary tournament whose better entrant wins with probability
// `tournamentRate`.
template <class Individual>
class vyStochTournamentSelect : public vySelectOne<Individual>
{
public:
  // Written so that a NaN rate is corrected too.
  explicit vyStochTournamentSelect(double rate = 1.0) : tournamentRate(rate)
  {
    if (!(tournamentRate >= 0.5))
    {
      std::cerr << "Warning, Tournament rate should be > 0.5\nAdjusted to 0.55\n";
      tournamentRate = 0.55;
    }
    else if (!(tournamentRate <= 1.0))
    {
      std::cerr << "Warning, Tournament rate should be < 1\nAdjusted to 1\n";
      tournamentRate = 1.0;
    }
  }

  const Individual& operator()(const vyPop<Individual>& pop) override
  {
    return stochastic_tournament(pop, tournamentRate, vy::rng);
  }

  double rate() const { return tournamentRate; }

private:
  double tournamentRate;
};

#endif
