/*
 * Picks one individual per call by passing the population and the global generator to
 * deterministic_tournament; only the size is kept between calls.
 */
#ifndef VY_DET_TOURNAMENT_SELECT_H
#define VY_DET_TOURNAMENT_SELECT_H

#include <cstdint>
#include <iostream>

#include "vyRNG.h"
#include "vySelectOne.h"
#include "vySelectors.h"

// The best of `tournamentSize` uniform draws (with repetition).
template <class Individual>
class vyDetTournamentSelect : public vySelectOne<Individual>
{
public:
  explicit vyDetTournamentSelect(unsigned size = 2) : tournamentSize(size)
  {
    // A size of 0 or 1 is raised to 2, not refused, so size() can differ from the argument.
    if (tournamentSize < 2)
    {
      std::cout << "Warning, Tournament size should be >= 2\nAdjusted to 2\n";
      tournamentSize = 2;
    }
  }

  const Individual& operator()(const vyPop<Individual>& pop) override
  {
    return deterministic_tournament(pop, tournamentSize, vy::rng);
  }

  unsigned size() const { return tournamentSize; }

private:
  std::uint32_t tournamentSize;
};

#endif
