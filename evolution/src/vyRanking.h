/*
 * Sorts pointers to the population best first, then turns each rank into a worth stored at that
 * individual's own index, so the worths line up with the unsorted population. Fitness matters only
 * through the order it gives. Pressure and exponent set how steeply worth falls with rank.
 */
#ifndef VY_RANKING_H
#define VY_RANKING_H

#include <cmath>
#include <stdexcept>
#include <vector>

#include "vyPerf2Worth.h"

// Linear (exponent 1) or exponential ranking: worths depend only on the
// rank, with the best getting the most.
template <class Individual>
class vyRanking : public vyPerf2Worth<Individual, double>
{
public:
  explicit vyRanking(double p = 2.0, double e = 1.0)
      : vyPerf2Worth<Individual, double>("Worths"), pressure(p), exponent(e)
  {
  }

  // Index of the individual at that address.
  unsigned lookfor(const Individual* which, const vyPop<Individual>& pop)
  {
    // Addresses, not values, are compared, so equal individuals keep separate slots.
    for (unsigned i = 0; i < pop.size(); ++i)
      if (&pop[i] == which)
        return i;
    throw std::runtime_error("Not found in vyLinearRanking");
  }

  void operator()(const vyPop<Individual>& pop) override
  {
    std::vector<const Individual*> rank;
    pop.sort(rank);
    unsigned n = static_cast<unsigned>(pop.size());
    if (n <= 1)
      throw std::runtime_error("Cannot do ranking with population of size <= 1");
    std::vector<double>& worth = this->value();
    worth.resize(n);
    const double dn = n;
    double beta = (2 - pressure) / dn;
    if (exponent == 1.0)
    {
      // With n = 4 and pressure 2, beta is 0 and alpha is 1/6: best to worst get 4/6, 3/6, 2/6,
      // 1/6.
      double alpha = (2 * pressure - 2) / (dn * (dn - 1));
      for (unsigned i = 0; i < n; ++i)
        worth[lookfor(rank[i], pop)] = alpha * (n - i) + beta;
    }
    else
    {
      double gamma = (2 * pressure - 2) / dn;
      for (unsigned i = 0; i < n; ++i)
        worth[lookfor(rank[i], pop)] = gamma * std::pow((n - i) / dn, exponent) + beta;
    }
  }

private:
  double pressure;
  double exponent;
};

#endif
