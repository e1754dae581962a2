#ifndef VY_PARETO_TRAITS_H
#define VY_PARETO_TRAITS_H

#include <stdexcept>
#include <string>
#include <vector>

// Two objectives, both minimised, equal within 1e-6.
class MinimizingFitnessTraits
{
public:
  static unsigned nObjectives() { return 2; }
  static bool maximizing(int) { return false; }
  static double tolerance() { return 1e-6; }
};

// Objective count and directions chosen by the program at run time
// (setup); process-wide, like any traits, and not guarded: set them before
// any fitness is made and before threads start. Until then there are no
// objectives.
class vyVariableParetoTraits
{
public:
  // One flag per objective: true when it is maximised.
  static void setup(const std::vector<bool>& maximized)
  {
    bObj = maximized;
    nObj = static_cast<unsigned>(maximized.size());
  }

  static unsigned nObjectives() { return nObj; }

  static bool maximizing(int i)
  {
    if (i < 0 || static_cast<unsigned>(i) >= bObj.size())
      throw std::out_of_range("vyVariableParetoTraits: objective " + std::to_string(i) + " of "
                              + std::to_string(bObj.size()));
    return bObj[static_cast<unsigned>(i)];
  }

  static double tolerance() { return 1e-6; }

  static unsigned nObj;
  static std::vector<bool> bObj;
};

#endif
