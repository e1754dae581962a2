/*
 * Shrinks a population in place by giving vy_erase_losers the target size and a callback that
 * picks a loser through a tournament on the global generator.
 */
#ifndef VY_DET_TOURNAMENT_TRUNCATE_H
#define VY_DET_TOURNAMENT_TRUNCATE_H

#include <cstdint>
#include <iostream>

#include "vyRNG.h"
#include "vyReduce.h"
#include "vySelectors.h"

// Removes the losers of inverse deterministic tournaments, one at a time.
template <class Individual>
class vyDetTournamentTruncate : public vyReduce<Individual>
{
public:
  explicit vyDetTournamentTruncate(unsigned size = 2) : tournamentSize(size)
  {
    if (tournamentSize < 2)
    {
      std::cout << "Warning, Size for vyDetTournamentTruncate adjusted to 2\n";
      tournamentSize = 2;
    }
  }

  void operator()(vyPop<Individual>& pop, unsigned newSize) override
  {
    vy_erase_losers(pop, newSize, "vyDetTournamentTruncate: Cannot truncate to a larger size!\n",
                    [this](auto begin, auto end) {
                      // The range comes from vy_erase_losers at each call, so the tournament draws
                      // from what it passes and not from pop directly.
                      return inverse_deterministic_tournament(begin, end, tournamentSize, vy::rng);
                    });
  }

  unsigned size() const { return tournamentSize; }

private:
  std::uint32_t tournamentSize;
};

#endif
