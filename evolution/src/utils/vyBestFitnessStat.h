#ifndef VY_BEST_FITNESS_STAT_H
#define VY_BEST_FITNESS_STAT_H

#include <string>

#include "vyBestFitness.h"
#include "vyStat.h"

// Fitness of the best individual (the first one of the best in index order).
// The second parameter lets a fitness type bring a form of its own.
template <class Individual, class FitnessType = typename Individual::Fitness>
class vyBestFitnessStat : public vyStat<Individual, typename Individual::Fitness> {
 public:
  typedef typename Individual::Fitness Fitness;

  explicit vyBestFitnessStat(std::string name = "Best ") : vyStat<Individual, Fitness>(Fitness(), name) {}

  void operator()(const vyPop<Individual>& pop) override {
    this->value() = vyBestFitnessOf(pop, "vyBestFitnessStat");
  }

  std::string className() const override { return "vyBestFitnessStat"; }
};

#endif
