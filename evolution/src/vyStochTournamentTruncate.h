#ifndef VY_STOCH_TOURNAMENT_TRUNCATE_H
#define VY_STOCH_TOURNAMENT_TRUNCATE_H

#include <iostream>

#include "vyRNG.h"
#include "vyReduce.h"
#include "vySelectors.h"

// Removes the losers of inverse binary stochastic tournaments, one at a time.
template <class Individual>
class vyStochTournamentTruncate : public vyReduce<Individual>
{
public:
  // Written so that a NaN rate is corrected too.
  explicit vyStochTournamentTruncate(double rate = 1.0) : tournamentRate(rate)
  {
    if (!(tournamentRate > 0.5))
    {
      std::cout << "Warning, Rate for vyStochTournamentTruncate adjusted to 0.51\n";
      tournamentRate = 0.51;
    }
    else if (!(tournamentRate <= 1.0))
    {
      std::cout << "Warning, Rate for vyStochTournamentTruncate adjusted to 1\n";
      tournamentRate = 1.0;
    }
  }

  void operator()(vyPop<Individual>& pop, unsigned newSize) override
  {
    vy_erase_losers(pop, newSize, "vyStochTournamentTruncate: Cannot truncate to a larger size!\n",
                    [this](auto begin, auto end) {
                      return inverse_stochastic_tournament(begin, end, tournamentRate, vy::rng);
                    });
  }

  double rate() const { return tournamentRate; }

private:
  double tournamentRate;
};

#endif
