#ifndef VY_VY_H
#define VY_VY_H

#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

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

  virtual void printOn(std::ostream& os) const { printFitness(os, repFitness, invalidFitness); }

  virtual void readFrom(std::istream& is) { readFitness(is, repFitness, invalidFitness); }

protected:
  // A fitness's text: the value and a blank, or "INVALID ".
  static void printFitness(std::ostream& os, const Fitness& value, bool invalid)
  {
    if (invalid)
      os << "INVALID ";
    else
      os << value << ' ';
  }

  // A fitness may span several words (multi-objective), so it is read with
  // its own operator after looking ahead for the "INVALID" marker; this
  // needs a seekable stream.
  static void readFitness(std::istream& is, Fitness& value, bool& invalid)
  {
    std::istream::pos_type start = is.tellg();
    std::string word;
    if (!(is >> word))
      return;
    if (word == "INVALID")
    {
      invalid = true;
      return;
    }
    invalid = false;
    if (start == std::istream::pos_type(-1))
    {
      is.setstate(std::ios::failbit);
      return;
    }
    is.seekg(start);
    Fitness read;
    if (is >> read)
      value = read;
  }

  Fitness repFitness;
  bool invalidFitness;
};

#endif
