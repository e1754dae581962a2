#ifndef VY_RANKING_SELECT_H
#define VY_RANKING_SELECT_H

#include "vyRanking.h"
#include "vyRouletteWorthSelect.h"

// Roulette over rank-based worths; owns its ranking.
template <class Individual>
class vyRankingSelect : public vyRouletteWorthSelect<Individual, double>
{
public:
  // The base only keeps a reference to `ranking`; nothing reads it before
  // the member is built.
  explicit vyRankingSelect(double pressure = 2.0, double exponent = 1.0)
      : vyRouletteWorthSelect<Individual, double>(ranking), ranking(pressure, exponent)
  {
  }

  // A copy would share the original's ranking through the base's reference.
  vyRankingSelect(const vyRankingSelect&) = delete;
  vyRankingSelect& operator=(const vyRankingSelect&) = delete;

private:
  vyRanking<Individual> ranking;
};

#endif
