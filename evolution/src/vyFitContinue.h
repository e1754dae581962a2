/*
 * Looks up the population's best fitness on each call and ends the run once it is no longer below
 * the stored target.
 */
#ifndef VY_FIT_CONTINUE_H
#define VY_FIT_CONTINUE_H

#include <iostream>

#include "vyBestFitness.h"
#include "vyContinue.h"

// Stops once the best fitness is at least as good as a target.
template <class Individual>
class vyFitContinue : public vyContinue<Individual> {
 public:
  typedef typename Individual::Fitness Fitness;

  explicit vyFitContinue(const Fitness& target) : optimum(target) {}

  bool operator()(const vyPop<Individual>& pop) override {
    Fitness best = vyBestFitnessOf(pop, "vyFitContinue");
    // Only operator< decides, so an equal fitness also stops; "less" must mean "worse" for the
    // fitness type.
    if (best < optimum) return true;
    std::cout << "STOP in vyFitContinue: Best fitness has reached " << best << "\n";
    return false;
  }

  std::string className() const override { return "vyFitContinue"; }

 private:
  Fitness optimum;
};

#endif
