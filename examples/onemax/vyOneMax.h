#ifndef VY_ONE_MAX_H
#define VY_ONE_MAX_H

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "VY.h"
#include "vyGenesText.h"
#include "vyVector.h"

// A bit string, the genome the command-line builders are instantiated for.
// It is a genome only: a program brings its own evaluation, initialiser and
// operators. Text form: the fitness part of VY, a blank, the bit count, a
// blank, then each bit as a bool (0 or 1 on a stream in its default state)
// followed by a blank.
template <class Fitness>
class vyOneMax : public VY<Fitness>
{
public:
  std::string className() const override { return "vyOneMax"; }

  void printOn(std::ostream& os) const override
  {
    VY<Fitness>::printOn(os);
    vyPrintGenes(os, bits);
  }

  // A count that does not read, is negative or exceeds vyVector's bound
  // fails the stream and leaves the genome as it was. After a bit that does
  // not read the stream stays failed and the bits from there on are not read.
  void readFrom(std::istream& is) override
  {
    vyReadHeadAndGenes(is, static_cast<VY<Fitness>&>(*this), bits, vyVector<Fitness, bool>::maxGenes);
  }

  std::vector<bool> bits;
};

#endif
