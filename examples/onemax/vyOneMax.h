#ifndef VY_ONE_MAX_H
#define VY_ONE_MAX_H

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "VY.h"
#include "vyReadCount.h"
#include "vyVector.h"

// A bit string, the genome the command-line builders are instantiated for.
// It is a genome only: a program brings its own evaluation, initialiser and
// operators. Text form: the fitness part of VY, a blank, the bit count, a
// blank, then each bit as 0 or 1 followed by a blank.
template <class Fitness>
class vyOneMax : public VY<Fitness>
{
public:
  std::string className() const override { return "vyOneMax"; }

  void printOn(std::ostream& os) const override
  {
    VY<Fitness>::printOn(os);
    os << ' ' << bits.size() << ' ';
    for (std::size_t i = 0; i < bits.size(); ++i)
      os << (bits[i] ? 1 : 0) << ' ';
  }

  // A count that does not read, is negative or exceeds vyVector's bound
  // fails the stream and leaves the genome as it was. After a bit that does
  // not read the stream stays failed and the bits from there on are not read.
  void readFrom(std::istream& is) override
  {
    VY<Fitness> head(*this);
    head.readFrom(is);
    std::size_t count = 0;
    if (!vyReadCount(is, vyVector<Fitness, bool>::maxGenes, count))
      return;
    static_cast<VY<Fitness>&>(*this) = head;
    bits.resize(count);
    for (std::size_t i = 0; i < count; ++i)
    {
      bool b = false;
      if (!(is >> b))
        return;
      bits[i] = b;
    }
  }

  std::vector<bool> bits;
};

#endif
