#ifndef VY_VECTOR_H
#define VY_VECTOR_H

#include <istream>
#include <ostream>
#include <vector>

#include "VY.h"
#include "vyReadCount.h"

// Genome of a fitness and a vector of genes.
template <class Fitness, class GeneType>
class vyVector : public VY<Fitness>, public std::vector<GeneType>
{
public:
  typedef GeneType AtomType;
  typedef std::vector<GeneType> ContainerType;

  // Refuse gene counts no real genome has: reading allocates the whole count
  // before the genes' text, and a few bytes of corrupt text must not cost
  // hundreds of megabytes.
  static constexpr unsigned long maxGenes = 1UL << 22;

  vyVector(unsigned n = 0, GeneType value = GeneType())
    : VY<Fitness>(), std::vector<GeneType>(n, value) {}

  // Needed explicitly: the standard vector's operator< would otherwise be an
  // equally good (and wrong) candidate.
  bool operator<(const vyVector& other) const { return VY<Fitness>::operator<(other); }

  virtual void printOn(std::ostream& os) const
  {
    VY<Fitness>::printOn(os);
    os << ' ' << this->size() << ' ';
    for (typename ContainerType::const_iterator it = this->begin(); it != this->end(); ++it)
      os << *it << ' ';
  }

  // A bad gene count leaves the genome as it was; a gene that does not
  // convert keeps its old value and leaves the stream failed.
  virtual void readFrom(std::istream& is)
  {
    VY<Fitness> head(*this);
    head.readFrom(is);
    std::size_t count = 0;
    if (!vyReadCount(is, maxGenes, count))
      return;
    static_cast<VY<Fitness>&>(*this) = head;
    this->resize(count);
    for (std::size_t i = 0; i < this->size(); ++i)
    {
      GeneType g;
      if (!(is >> g))
        return;
      (*this)[i] = g;
    }
  }
};

#endif
