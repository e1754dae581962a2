#ifndef VY_SECOND_MOMENT_STATS_H
#define VY_SECOND_MOMENT_STATS_H

#include <cmath>
#include <string>
#include <utility>

#include "vyStat.h"

// Mean and standard deviation of the fitnesses.
template <class Individual>
class vySecondMomentStats : public vyStat<Individual, std::pair<double, double>> {
 public:
  explicit vySecondMomentStats(std::string name = "Average & Stdev")
      : vyStat<Individual, std::pair<double, double>>(std::make_pair(0.0, 0.0), name) {}

  void operator()(const vyPop<Individual>& pop) override {
    double sum = 0.0, squares = 0.0;
    for (const Individual& indi : pop) {
      double f = static_cast<double>(indi.fitness());
      sum += f;
      squares += f * f;
    }
    double n = static_cast<double>(pop.size());
    double mean = sum / n;
    double variance = (squares - mean * (n * mean)) / (n - 1);
    // A converged population can leave a tiny negative variance through
    // rounding; its deviation is 0, not "nan".
    if (variance < 0) variance = 0;
    this->value() = std::make_pair(mean, std::sqrt(variance));
  }

  std::string className() const override { return "vySecondMomentStats"; }
};

#endif
