#ifndef VY_EP_REDUCE_H
#define VY_EP_REDUCE_H

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <utility>
#include <vector>

#include "vyOrderSafeSort.h"
#include "vyRNG.h"
#include "vyReduce.h"

// EP reduction: every individual meets `tournamentSize` random opponents and
// scores a win for each worse one and half for each equal one; the highest
// scores survive (ties to the better fitness).
template <class Individual>
class vyEPReduce : public vyReduce<Individual>
{
public:
  explicit vyEPReduce(unsigned size = 6) : tournamentSize(size)
  {
    if (tournamentSize < 2)
    {
      std::cout << "Warning: EP tournament size should be >= 2. Adjusted" << std::endl;
      tournamentSize = 2;
    }
  }

  void operator()(vyPop<Individual>& pop, unsigned newSize) override
  {
    const std::size_t size = pop.size();
    // The refusal is the one of plain truncation.
    if (!vy_must_shrink(size, newSize, "vyTruncate: Cannot truncate to a larger size!\n"))
      return;

    typedef std::pair<float, const Individual*> Scored;
    std::vector<Scored> scores(size);
    for (std::size_t i = 0; i < size; ++i)
    {
      scores[i] = Scored(0.0f, &pop[i]);
      for (std::uint32_t t = 0; t < tournamentSize; ++t)
      {
        const Individual& competitor = pop[vy::rng.random(static_cast<std::uint32_t>(size))];
        if (competitor < pop[i])
          scores[i].first += 1.0f;
        else if (competitor.fitness() == pop[i].fitness())
          scores[i].first += 0.5f;
      }
    }

    auto better = [](const Scored& a, const Scored& b) {
      if (a.first != b.first)
        return a.first > b.first;
      return *b.second < *a.second;
    };
    // Ties fall back on the individuals' own order; when that is not a
    // strict weak ordering (a Pareto order can cycle) nth_element may read
    // outside the range, so the scores are sorted with the order-safe sort.
    if constexpr (vyStrictWeakIndividual<Individual>::value)
      std::nth_element(scores.begin(), scores.begin() + newSize, scores.end(), better);
    else
      vyOrderSafeSort(scores, better);

    vyPop<Individual> survivors;
    survivors.reserve(newSize);
    for (std::size_t i = 0; i < newSize; ++i)
      survivors.push_back(*scores[i].second);
    pop.swap(survivors);
  }

  unsigned size() const { return tournamentSize; }

private:
  std::uint32_t tournamentSize;
};

#endif
