#ifndef VY_PROPORTIONAL_SELECT_H
#define VY_PROPORTIONAL_SELECT_H

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "vyRNG.h"
#include "vyScalarFitness.h"
#include "vySelectOne.h"

// Fitness-proportional (roulette-wheel) selection by binary search over the
// running sums of the fitnesses. Needs a maximised scalar fitness.
template <class Individual>
class vyProportionalSelect : public vySelectOne<Individual>
{
public:
  vyProportionalSelect()
  {
    if (minimizing_fitness<Individual>())
      throw std::logic_error("vyProportionalSelect: minimizing fitness");
  }

  void setup(const vyPop<Individual>& pop) override
  {
    if (pop.empty())
      return;
    cumulative.resize(pop.size());
    cumulative[0] = static_cast<double>(pop[0].fitness());
    for (std::size_t i = 1; i < pop.size(); ++i)
      cumulative[i] = cumulative[i - 1] + static_cast<double>(pop[i].fitness());
  }

  const Individual& operator()(const vyPop<Individual>& pop) override
  {
    if (cumulative.empty())
      setup(pop);
    if (cumulative.empty())
      throw std::logic_error("vyProportionalSelect: empty population");
    double fortune = vy::rng.uniform(1.0) * cumulative.back();
    std::size_t i = static_cast<std::size_t>(
        std::upper_bound(cumulative.begin(), cumulative.end(), fortune) - cumulative.begin());
    // A sum that is not positive, or sums left from a larger population,
    // would point past the individuals.
    if (i >= pop.size())
      throw std::runtime_error("vyProportionalSelect: draw falls outside the population "
                               "(fitnesses must be non-negative with a positive sum)");
    return pop[i];
  }

private:
  std::vector<double> cumulative;
};

#endif
