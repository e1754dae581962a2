#ifndef VY_VECTOR_H
#define VY_VECTOR_H

#include <istream>
#include <ostream>
#include <vector>

#include "VY.h"
#include "vyGenesText.h"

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
    vyPrintGenes(os, *this);
  }

  virtual void readFrom(std::istream& is)
  {
    vyReadHeadAndGenes(is, static_cast<VY<Fitness>&>(*this), static_cast<ContainerType&>(*this), maxGenes);
  }
};

#endif
