#ifndef STANDIN_GENOMES_H
#define STANDIN_GENOMES_H

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "vyExactText.h"
#include "vyReadCount.h"
#include "vyVector.h"

// Minimal genomes of our own for which the run entries are instantiated:
// evolution-strategy vectors of real genes with one, one per gene, or a full
// set of mutation parameters, and a bit string. They carry their data and
// text form only; no operator of the library works on their extra fields.

namespace vyStandIn
{
// Reads a genome's parts into a copy and keeps it only when every part has
// read, so that a failed read leaves the genome as it was.
template <class Genome, class ReadParts>
void readWhole(Genome& genome, std::istream& is, ReadParts readParts)
{
  Genome copy(genome);
  readParts(copy);
  if (is)
    genome = copy;
}
} // namespace vyStandIn

// Real genes with one common standard deviation.
template <class Fitness>
class vyEsSimple : public vyVector<Fitness, double>
{
public:
  std::string className() const override { return "vyEsSimple"; }
  void printOn(std::ostream& os) const override
  {
    vyVector<Fitness, double>::printOn(os);
    vyPrintExact(os, stdev);
    os << ' ';
  }
  void readFrom(std::istream& is) override
  {
    vyStandIn::readWhole(*this, is, [&](vyEsSimple& g) {
      g.vyVector<Fitness, double>::readFrom(is);
      vyReadExact(is, g.stdev);
    });
  }

  double stdev = 1.0;
};

namespace vyStandIn
{
// "count v1 v2 ... " and back; a bad count leaves the values as they were.
inline void writeValues(std::ostream& os, const std::vector<double>& v)
{
  os << v.size() << ' ';
  for (double x : v)
  {
    vyPrintExact(os, x);
    os << ' ';
  }
}

inline void readValues(std::istream& is, std::vector<double>& v)
{
  std::size_t n = 0;
  if (!vyReadCount(is, vyVector<double, double>::maxGenes, n))
    return;
  std::vector<double> read(n);
  for (double& x : read)
    if (!vyReadExact(is, x))
      return;
  v.swap(read);
}
} // namespace vyStandIn

// Real genes with one standard deviation per gene.
template <class Fitness>
class vyEsStdev : public vyVector<Fitness, double>
{
public:
  std::string className() const override { return "vyEsStdev"; }
  void printOn(std::ostream& os) const override
  {
    vyVector<Fitness, double>::printOn(os);
    vyStandIn::writeValues(os, stdevs);
  }
  void readFrom(std::istream& is) override
  {
    vyStandIn::readWhole(*this, is, [&](vyEsStdev& g) {
      g.vyVector<Fitness, double>::readFrom(is);
      vyStandIn::readValues(is, g.stdevs);
    });
  }

  std::vector<double> stdevs;
};

// Real genes with one standard deviation per gene and the rotation angles
// between genes.
template <class Fitness>
class vyEsFull : public vyEsStdev<Fitness>
{
public:
  std::string className() const override { return "vyEsFull"; }
  void printOn(std::ostream& os) const override
  {
    vyEsStdev<Fitness>::printOn(os);
    vyStandIn::writeValues(os, correlations);
  }
  void readFrom(std::istream& is) override
  {
    vyStandIn::readWhole(*this, is, [&](vyEsFull& g) {
      g.vyEsStdev<Fitness>::readFrom(is);
      vyStandIn::readValues(is, g.correlations);
    });
  }

  std::vector<double> correlations;
};

// A string of bits.
template <class Fitness>
class vyBit : public vyVector<Fitness, bool>
{
public:
  std::string className() const override { return "vyBit"; }
};

#endif
