#ifndef LQVY_H
#define LQVY_H

#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

#include "VY.h"
#include "vyMarkedText.h"

// Base of a multi-objective solution: an objective vector, a scalar fitness
// and a diversity value, each with its own validity flag (all three start
// invalid). The genome base's own fitness plays no part here. The text form
// is the objective vector's alone: "INVALID\t" or the vector and a tab.
// It is read back as VY's fitness is: a seekable stream is needed, and any
// word but "INVALID" marks the vector valid, though it changes only when
// the whole vector reads.
template <class ObjectiveVector, class Fitness, class Diversity>
class LQVY : public VY<ObjectiveVector>
{
public:
  typedef ObjectiveVector ObjectiveVectorType;

  LQVY()
    : objectives(), objectivesInvalid(true), scalarFitness(), scalarFitnessInvalid(true),
      diversity(), diversityInvalid(true) {}
  virtual ~LQVY() {}

  // Reading a value that is not valid is a caller error, as for VY's
  // fitness.
  const ObjectiveVector& objectiveVector() const
  {
    if (objectivesInvalid)
      throw std::runtime_error("invalid objective vector");
    return objectives;
  }
  void objectiveVector(const ObjectiveVector& v)
  {
    objectives = v;
    objectivesInvalid = false;
  }
  bool invalidObjectiveVector() const { return objectivesInvalid; }
  void invalidateObjectiveVector() { objectivesInvalid = true; }

  const Fitness& fitnessValue() const
  {
    if (scalarFitnessInvalid)
      throw std::runtime_error("invalid scalar fitness");
    return scalarFitness;
  }
  void fitnessValue(const Fitness& f)
  {
    scalarFitness = f;
    scalarFitnessInvalid = false;
  }
  bool invalidFitnessValue() const { return scalarFitnessInvalid; }

  const Diversity& diversityValue() const
  {
    if (diversityInvalid)
      throw std::runtime_error("invalid diversity");
    return diversity;
  }
  void diversityValue(const Diversity& d)
  {
    diversity = d;
    diversityInvalid = false;
  }
  bool invalidDiversityValue() const { return diversityInvalid; }

  // The three values no longer describe the solution (its genes changed).
  void invalidateValues()
  {
    objectivesInvalid = true;
    scalarFitnessInvalid = true;
    diversityInvalid = true;
  }

  virtual std::string className() const { return "LQVY"; }

  virtual void printOn(std::ostream& os) const { vyPrintMarked(os, objectives, objectivesInvalid, '\t'); }

  virtual void readFrom(std::istream& is) { vyReadMarked(is, objectives, objectivesInvalid); }

protected:
  ObjectiveVector objectives;
  bool objectivesInvalid;
  Fitness scalarFitness;
  bool scalarFitnessInvalid;
  Diversity diversity;
  bool diversityInvalid;
};

#endif
