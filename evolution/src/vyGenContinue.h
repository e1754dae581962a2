#ifndef VY_GEN_CONTINUE_H
#define VY_GEN_CONTINUE_H

#include <cstdint>
#include <iostream>
#include <sstream>

#include "vyContinue.h"
#include "vyValueParam.h"

// Stops after a given number of generations. The count is also a parameter
// value ("Generations") so that monitors can print it.
template <class Individual>
class vyGenContinue : public vyContinue<Individual>, public vyValueParam<unsigned int> {
 public:
  explicit vyGenContinue(unsigned long total)
      : vyValueParam<unsigned int>(0, "Generations", "Generations"), repTotalGenerations(total),
        thisGeneration(0), verbose(true) {}

  bool operator()(const vyPop<Individual>&) override {
    ++thisGeneration;
    value() = static_cast<unsigned int>(thisGeneration);
    if (thisGeneration < repTotalGenerations) return true;
    if (verbose) {
      // One write, so that the lines of two algorithms of one process never mix.
      std::ostringstream line;
      line << "STOP in vyGenContinue: Reached maximum number of generations [" << thisGeneration << "/"
           << repTotalGenerations << "]\n";
      std::cout << line.str() << std::flush;
    }
    return false;
  }

  virtual void totalGenerations(unsigned long n) {
    repTotalGenerations = n;
    thisGeneration = 0;
  }
  virtual unsigned long totalGenerations() { return static_cast<unsigned long>(repTotalGenerations); }

  std::string className() const override { return "vyGenContinue"; }

  void readFrom(std::istream& is) override { is >> thisGeneration; }
  void printOn(std::ostream& os) const override { os << thisGeneration << std::endl; }

 private:
  std::uint64_t repTotalGenerations;
  std::uint64_t thisGeneration;
  bool verbose;
};

#endif
