#ifndef VY_PO_H
#define VY_PO_H

#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

#include "VY.h"

// Base of the particles: a current fitness (at the current position) and a
// best fitness (at the best position visited), each with its own validity.
// They hide the genome base's pair, which is only copied along. A new
// particle's best fitness is 0 and valid, so that a particle can be packed
// for its first evaluation before it has a best of its own.
template <class F>
class PO : public VY<F>
{
public:
  typedef F Fitness;

  PO() : repFitness(Fitness()), invalidFitness(true), bestFitness(Fitness()), invalidBestFitness(false) {}
  virtual ~PO() {}

  const Fitness& fitness() const
  {
    if (invalidFitness)
      throw std::runtime_error("invalid fitness in PO");
    return repFitness;
  }

  void fitness(const Fitness& f)
  {
    repFitness = f;
    invalidFitness = false;
  }

  const Fitness& best() const
  {
    if (invalidBestFitness)
      throw std::runtime_error("invalid best fitness in PO");
    return bestFitness;
  }

  void best(const Fitness& f)
  {
    bestFitness = f;
    invalidBestFitness = false;
  }

  // Answers for the current fitness, as the runtime's evaluators expect.
  bool invalid() const { return invalidFitness; }
  bool invalidBest() const { return invalidBestFitness; }

  // The current fitness only; the best memory stays.
  void invalidate() { invalidFitness = true; }

  // Particles order by best fitness: less means a worse best.
  bool operator<(const PO& other) const { return best() < other.best(); }

  virtual std::string className() const { return "PO"; }

  // The best fitness (or "INVALID") and a blank.
  virtual void printOn(std::ostream& os) const { vyPrintMarked(os, bestFitness, invalidBestFitness, ' '); }
  virtual void readFrom(std::istream& is) { vyReadMarked(is, bestFitness, invalidBestFitness); }

protected:
  Fitness repFitness;
  bool invalidFitness;
  Fitness bestFitness;
  bool invalidBestFitness;
};

#endif
