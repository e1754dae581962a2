#ifndef VY_PERF2WORTH_H
#define VY_PERF2WORTH_H

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "vyNanLast.h"
#include "vyValueParam.h"
#include "vyPop.h"
#include "vyUF.h"

// Turns the performances of a population into worths, one per individual,
// index-aligned with the population. The worths are a value parameter so
// that a monitor can print them.
template <class Individual, class WorthType = double>
class vyPerf2Worth : public vyUF<const vyPop<Individual>&, void>,
                     public vyValueParam<std::vector<WorthType> >
{
public:
  explicit vyPerf2Worth(std::string name = "Worths")
      : vyValueParam<std::vector<WorthType> >(std::vector<WorthType>(), name)
  {
  }

  // Larger worth first, and a worth that is not a number (from an objective
  // that is not one) after all others.
  class compare_worth
  {
  public:
    explicit compare_worth(const std::vector<WorthType>& w) : worth(w) {}
    bool operator()(unsigned a, unsigned b) const { return vyNanLast<std::greater<> >()(worth[a], worth[b]); }

  private:
    const std::vector<WorthType>& worth;
  };

  // Rearranges the population and the worths together, largest worth first.
  virtual void sort_pop(vyPop<Individual>& pop)
  {
    std::vector<WorthType>& worth = this->value();
    std::vector<unsigned> indices(worth.size());
    std::iota(indices.begin(), indices.end(), 0u);
    std::sort(indices.begin(), indices.end(), compare_worth(worth));

    vyPop<Individual> sortedPop;
    std::vector<WorthType> sortedWorth;
    sortedPop.reserve(indices.size());
    sortedWorth.reserve(indices.size());
    for (unsigned i : indices)
    {
      sortedPop.push_back(pop.at(i));
      sortedWorth.push_back(worth[i]);
    }
    pop.swap(sortedPop);
    worth.swap(sortedWorth);
  }

  virtual void resize(vyPop<Individual>& pop, unsigned n)
  {
    pop.resize(n);
    this->value().resize(n);
  }
};

#endif
