#ifndef VY_SHARING_H
#define VY_SHARING_H

#include <stdexcept>
#include <vector>

#include "vyDistance.h"
#include "vyPerf2Worth.h"

// Fitness sharing: each fitness is divided by how crowded its niche is.
template <class Individual>
class vySharing : public vyPerf2Worth<Individual, double>
{
public:
  vySharing(double niche, vyDistance<Individual>& d)
      : vyPerf2Worth<Individual, double>("Sharing"), nicheSize(niche), dist(d)
  {
  }

  void operator()(const vyPop<Individual>& pop) override
  {
    const std::size_t n = pop.size();
    if (n < 2)
      throw std::runtime_error("Apptempt to do sharing with population of size 1");
    std::vector<double>& worth = this->value();
    worth.resize(n);

    std::vector<double> similarity(n * n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
      similarity[i * n + i] = 1.0;
    for (std::size_t i = 1; i < n; ++i)
      for (std::size_t j = 0; j < i; ++j)
      {
        double d = dist(pop[i], pop[j]);
        double s = d > nicheSize ? 0.0 : 1.0 - d / nicheSize;
        similarity[i * n + j] = s;
        similarity[j * n + i] = s;
      }

    for (std::size_t i = 0; i < n; ++i)
    {
      double sharing = 0.0;
      for (std::size_t j = 0; j < n; ++j)
        sharing += similarity[i * n + j];
      worth[i] = static_cast<double>(pop[i].fitness()) / sharing;
    }
  }

private:
  double nicheSize;
  vyDistance<Individual>& dist;
};

#endif
