#ifndef VY_POP_H
#define VY_POP_H

#include <algorithm>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "vyInit.h"
#include "vyObject.h"
#include "vyOrderSafeSort.h"
#include "vyPersistent.h"
#include "vyReadCount.h"

// A population: individuals held by value, ordered best first on request.
template <class Individual>
class vyPop : public std::vector<Individual>, public vyObject, public vyPersistent
{
public:
  typedef typename std::vector<Individual>::size_type size_type;

  // Refuse counts no real population has: reading allocates the whole count
  // before the individuals' text, and a few bytes of corrupt text must not
  // cost a gigabyte.
  static constexpr unsigned long maxSize = 1UL << 20;

  // Best first on pointers.
  struct Cmp
  {
    bool operator()(const Individual* a, const Individual* b) const { return *b < *a; }
  };

  // Best first on references.
  struct Cmp2
  {
    bool operator()(const Individual& a, const Individual& b) const { return b < a; }
  };

  struct Ref
  {
    const Individual* operator()(const Individual& indi) const { return &indi; }
  };

  vyPop() {}

  vyPop(unsigned n, vyInit<Individual>& init) : std::vector<Individual>(n)
  {
    for (unsigned i = 0; i < n; ++i)
      init((*this)[i]);
  }

  virtual ~vyPop() {}

  void append(unsigned n, vyInit<Individual>& init)
  {
    size_type old = this->size();
    if (n < old)
      throw std::runtime_error("New size smaller than old size in pop.append");
    this->resize(n);
    for (size_type i = old; i < n; ++i)
      init((*this)[i]);
  }

  // A fitness whose order is not a strict weak ordering (vyStrictWeakFitness)
  // sorts with an algorithm that stays in range for any deterministic order:
  // its pointers first, then the members are copied once into that order.
  void sort()
  {
    if constexpr (orderIsStrictWeak())
      std::sort(this->begin(), this->end(), Cmp2());
    else
    {
      std::vector<const Individual*> view;
      sort(view);
      std::vector<Individual> sorted;
      sorted.reserve(view.size());
      for (const Individual* p : view)
        sorted.push_back(*p);
      std::vector<Individual>::swap(sorted);
    }
  }

  // Orders pointers to the members; the members themselves do not move.
  void sort(std::vector<const Individual*>& result) const
  {
    fillRefs(result);
    if constexpr (orderIsStrictWeak())
      std::sort(result.begin(), result.end(), Cmp());
    else
      vyOrderSafeSort(result, Cmp());
  }

  void nth_element(int n, std::vector<const Individual*>& result) const
  {
    if (n < 0 || static_cast<size_type>(n) >= this->size())
      throw std::out_of_range("nth_element position out of range in vyPop");
    if constexpr (orderIsStrictWeak())
    {
      fillRefs(result);
      std::nth_element(result.begin(), result.begin() + n, result.end(), Cmp());
    }
    else
      sort(result);
  }

  void swap(vyPop& other) { std::vector<Individual>::swap(other); }

  virtual void invalidate()
  {
    for (size_type i = 0; i < this->size(); ++i)
      (*this)[i].invalidate();
  }

  virtual std::string className() const { return "vyPop"; }

  virtual void sortedPrintOn(std::ostream& os) const
  {
    std::vector<const Individual*> view;
    sort(view);
    os << this->size() << '\n';
    for (size_type i = 0; i < view.size(); ++i)
    {
      view[i]->printOn(os);
      os << std::endl;
    }
  }

  virtual void printOn(std::ostream& os) const
  {
    os << this->size() << '\n';
    for (size_type i = 0; i < this->size(); ++i)
    {
      (*this)[i].printOn(os);
      os << '\n';
    }
  }

  // The individuals are read into a copy, which replaces the population only
  // once all of them have read: a count that does not parse, is negative or
  // is absurdly large, or an individual that fails, fails the stream and
  // leaves the population as it was.
  virtual void readFrom(std::istream& is)
  {
    std::size_t count = 0;
    if (!vyReadCount(is, maxSize, count))
      return;
    std::vector<Individual> read(this->begin(), this->begin() + std::min<size_type>(count, this->size()));
    read.resize(count);
    for (size_type i = 0; i < count; ++i)
    {
      read[i].readFrom(is);
      if (is.fail())
        return;
    }
    std::vector<Individual>::swap(read);
  }

private:
  // A function, so that the fitness type is looked at only when a sort is.
  static constexpr bool orderIsStrictWeak() { return vyStrictWeakIndividual<Individual>::value; }

  void fillRefs(std::vector<const Individual*>& result) const
  {
    result.resize(this->size());
    std::transform(this->begin(), this->end(), result.begin(), Ref());
  }
};

#endif
