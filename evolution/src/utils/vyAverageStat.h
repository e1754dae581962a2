#ifndef VY_AVERAGE_STAT_H
#define VY_AVERAGE_STAT_H

#include <string>

#include "vyStat.h"

// Average fitness of the population.
// The second parameter lets a fitness type bring a form of its own.
template <class Individual, class FitnessType = typename Individual::Fitness>
class vyAverageStat : public vyStat<Individual, typename Individual::Fitness> {
 public:
  typedef typename Individual::Fitness Fitness;

  explicit vyAverageStat(std::string name = "Average Fitness")
      : vyStat<Individual, Fitness>(Fitness(), name) {}

  void operator()(const vyPop<Individual>& pop) override {
    double sum = 0.0;
    for (const Individual& indi : pop) sum += static_cast<double>(indi.fitness());
    this->value() = static_cast<Fitness>(sum / static_cast<double>(pop.size()));
  }

  std::string className() const override { return "vyAverageStat"; }
};

#endif
