#ifndef LQVY_H
#define LQVY_H

#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

#include "VY.h"

// Base of a multi-objective solution: an objective vector, a scalar fitness
// and a diversity value, each with its own validity flag (all three start
// invalid). The genome base's own fitness plays no part here. The text form
// is the objective vector's alone: "INVALID\t" or the vector and a tab.
// Reading it back needs a seekable stream, as for VY; a form that does not
// read leaves the stream failed and the solution as it was.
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

  virtual void printOn(std::ostream& os) const
  {
    if (objectivesInvalid)
      os << "INVALID\t";
    else
      os << objectives << '\t';
  }

  virtual void readFrom(std::istream& is)
  {
    std::istream::pos_type start = is.tellg();
    std::string word;
    if (!(is >> word))
      return;
    if (word == "INVALID")
    {
      objectivesInvalid = true;
      return;
    }
    if (start == std::istream::pos_type(-1))
    {
      is.setstate(std::ios::failbit);
      return;
    }
    is.seekg(start);
    ObjectiveVector v;
    if (is >> v)
    {
      objectives = v;
      objectivesInvalid = false;
    }
  }

protected:
  ObjectiveVector objectives;
  bool objectivesInvalid;
  Fitness scalarFitness;
  bool scalarFitnessInvalid;
  Diversity diversity;
  bool diversityInvalid;
};

#endif
