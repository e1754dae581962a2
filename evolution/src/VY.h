#ifndef VY_VY_H
#define VY_VY_H

#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

#include "vyMarkedText.h"
#include "vyObject.h"
#include "vyPersistent.h"

// Base of every individual: a fitness value and whether it is valid.
template <class F>
class VY : public vyObject, public vyPersistent
{
public:
  typedef F Fitness;

  VY() : repFitness(Fitness()), invalidFitness(true) {}
  virtual ~VY() {}

  // Reading an invalid fitness is always a caller error; fail loudly rather
  // than hand out a meaningless default.
  const Fitness& fitness() const
  {
    if (invalidFitness)
      throw std::runtime_error("invalid fitness");
    return repFitness;
  }

  void fitness(const Fitness& f)
  {
    repFitness = f;
    invalidFitness = false;
  }

  bool invalid() const { return invalidFitness; }

  void invalidate()
  {
    invalidFitness = true;
    repFitness = Fitness();
  }

  // Less means worse.
  bool operator<(const VY& other) const { return fitness() < other.fitness(); }

  virtual std::string className() const { return "VY"; }

  virtual void printOn(std::ostream& os) const { vyPrintMarked(os, repFitness, invalidFitness, ' '); }

  // An invalid fitness keeps its stored value; see vyReadMarked.
  virtual void readFrom(std::istream& is) { vyReadMarked(is, repFitness, invalidFitness); }

protected:
  Fitness repFitness;
  bool invalidFitness;
};

#endif
