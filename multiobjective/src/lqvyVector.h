#ifndef LQVY_VECTOR_H
#define LQVY_VECTOR_H

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "LQVY.h"
#include "vyGenesText.h"
#include "vyVector.h"

// A multi-objective solution whose genes are a vector. Text form: LQVY's,
// a blank, the gene count, a blank, then every gene followed by a blank.
template <class ObjectiveVector, class Fitness, class Diversity, class GeneType>
class lqvyVector : public LQVY<ObjectiveVector, Fitness, Diversity>, public std::vector<GeneType>
{
public:
  typedef LQVY<ObjectiveVector, Fitness, Diversity> Base;
  typedef GeneType AtomType;
  typedef std::vector<GeneType> ContainerType;

  // The same bound on a read gene count as the vector genome's.
  static constexpr unsigned long maxGenes = vyVector<double, GeneType>::maxGenes;

  explicit lqvyVector(unsigned n = 0, GeneType value = GeneType()) : Base(), ContainerType(n, value) {}

  // The base's ordering, not the standard vector's.
  bool operator<(const lqvyVector& other) const { return Base::operator<(other); }

  // Replaces the genes by v; the three values no longer hold. A genome
  // without genes takes no vector of another size (it was never given one),
  // any other announces the change of size on standard output.
  void value(const std::vector<GeneType>& v)
  {
    if (v.size() != this->size())
    {
      if (this->empty())
        throw std::runtime_error("Size not initialized in lqvyVector");
      std::cout << "Warning: Changing size in lqvyVector assignation" << std::endl;
      this->resize(v.size());
    }
    std::copy(v.begin(), v.end(), this->begin());
    this->invalidateValues();
  }

  virtual void printOn(std::ostream& os) const
  {
    Base::printOn(os);
    vyPrintGenes(os, *this);
  }

  virtual void readFrom(std::istream& is)
  {
    vyReadHeadAndGenes(is, static_cast<Base&>(*this), static_cast<ContainerType&>(*this), maxGenes);
  }
};

#endif
