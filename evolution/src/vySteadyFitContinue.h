#ifndef VY_STEADY_FIT_CONTINUE_H
#define VY_STEADY_FIT_CONTINUE_H

#include <cstdint>
#include <iostream>

#include "vyBestFitness.h"
#include "vyContinue.h"

// After a minimum number of generations, stops once the best fitness has not
// improved for a given number of generations.
template <class Individual>
class vySteadyFitContinue : public vyContinue<Individual> {
 public:
  typedef typename Individual::Fitness Fitness;

  vySteadyFitContinue(unsigned long minimum, unsigned long steady)
      : repMinGenerations(minimum), repSteadyGenerations(steady), steadyState(false),
        thisGeneration(0), lastImprovement(0), bestSoFar() {}

  bool operator()(const vyPop<Individual>& pop) override {
    ++thisGeneration;
    Fitness best = vyBestFitnessOf(pop, "vySteadyFitContinue");
    if (!steadyState) {
      if (thisGeneration > repMinGenerations) {
        bestSoFar = best;
        steadyState = true;
        lastImprovement = static_cast<std::uint32_t>(thisGeneration);
        std::cout << "vySteadyFitContinue: Done the minimum number of generations\n";
      }
      return true;
    }
    if (bestSoFar < best) {
      bestSoFar = best;
      lastImprovement = static_cast<std::uint32_t>(thisGeneration);
      return true;
    }
    if (thisGeneration - lastImprovement > repSteadyGenerations) {
      std::cout << "STOP in vySteadyFitContinue: Done " << repSteadyGenerations
                << " generations without improvement\n";
      return false;
    }
    return true;
  }

  virtual void totalGenerations(unsigned long minimum, unsigned long steady) {
    repMinGenerations = minimum;
    repSteadyGenerations = steady;
    reset();
  }
  virtual void reset() {
    steadyState = false;
    thisGeneration = 0;
  }
  virtual unsigned long minGenerations() { return static_cast<unsigned long>(repMinGenerations); }
  virtual unsigned long steadyGenerations() { return static_cast<unsigned long>(repSteadyGenerations); }

  std::string className() const override { return "vySteadyFitContinue"; }

 private:
  std::uint64_t repMinGenerations;
  std::uint64_t repSteadyGenerations;
  bool steadyState;
  std::uint64_t thisGeneration;
  std::uint32_t lastImprovement;
  Fitness bestSoFar;
};

#endif
