#ifndef VY_BEST_FITNESS_STAT_H
#define VY_BEST_FITNESS_STAT_H

#include <stdexcept>
#include <string>

#include "vyStat.h"

// Fitness of the best individual (the first one of the best in index order).
template <class Individual>
class vyBestFitnessStat : public vyStat<Individual, typename Individual::Fitness> {
 public:
  typedef typename Individual::Fitness Fitness;

  explicit vyBestFitnessStat(std::string name = "Best ") : vyStat<Individual, Fitness>(Fitness(), name) {}

  void operator()(const vyPop<Individual>& pop) override {
    if (pop.empty()) throw std::runtime_error("vyBestFitnessStat: empty population has no best fitness");
    const Individual* best = &pop[0];
    for (const Individual& indi : pop)
      if (*best < indi) best = &indi;
    this->value() = best->fitness();
  }

  std::string className() const override { return "vyBestFitnessStat"; }
};

#endif
