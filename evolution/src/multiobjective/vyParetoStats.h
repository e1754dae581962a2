#ifndef VY_PARETO_STATS_H
#define VY_PARETO_STATS_H

#include <stdexcept>
#include <string>

#include "vyAverageStat.h"
#include "vyBestFitnessStat.h"
#include "vyParetoFitness.h"

// The per-objective forms of the average and best statistics, chosen for a
// genome whose fitness is a vyParetoFitness. Their parameter text is the
// values, each followed by a blank. Both throw std::runtime_error on an
// empty population.

// Each objective averaged over the population on its own.
template <class Individual, class Traits>
class vyAverageStat<Individual, vyParetoFitness<Traits> >
  : public vyStat<Individual, vyParetoFitness<Traits> >
{
public:
  typedef vyParetoFitness<Traits> Fitness;

  explicit vyAverageStat(std::string name = "Average Fitness") : vyStat<Individual, Fitness>(Fitness(), name) {}

  void operator()(const vyPop<Individual>& pop) override
  {
    if (pop.empty())
      throw std::runtime_error("vyAverageStat: empty population has no average fitness");
    Fitness& v = this->value();
    v.clear();
    v.resize(pop[0].fitness().size(), 0.0);
    for (std::size_t o = 0; o < v.size(); ++o)
    {
      double sum = 0.0;
      for (const Individual& indi : pop)
        sum += indi.fitness().at(o);
      v[o] = sum / static_cast<double>(pop.size());
    }
  }

  std::string className() const override { return "vyAverageStat"; }
};

// Each objective's best value over the population; the entries may come
// from different individuals. Among equal values the first in population
// order is the pick.
template <class Individual, class Traits>
class vyBestFitnessStat<Individual, vyParetoFitness<Traits> >
  : public vyStat<Individual, vyParetoFitness<Traits> >
{
public:
  typedef vyParetoFitness<Traits> Fitness;

  // Orders individuals on one objective: true when a is worse than b there.
  class CmpFitness
  {
  public:
    CmpFitness(unsigned objective, bool maximizing) : obj(objective), max(maximizing) {}
    bool operator()(const Individual& a, const Individual& b) const
    {
      return max ? a.fitness().at(obj) < b.fitness().at(obj) : b.fitness().at(obj) < a.fitness().at(obj);
    }

  private:
    unsigned obj;
    bool max;
  };

  explicit vyBestFitnessStat(std::string name = "Best ") : vyStat<Individual, Fitness>(Fitness(), name) {}

  void operator()(const vyPop<Individual>& pop) override
  {
    if (pop.empty())
      throw std::runtime_error("vyBestFitnessStat: empty population has no best fitness");
    Fitness& v = this->value();
    v.resize(Traits::nObjectives());
    for (unsigned o = 0; o < v.size(); ++o)
    {
      CmpFitness worse(o, Traits::maximizing(static_cast<int>(o)));
      const Individual* pick = &pop[0];
      for (const Individual& indi : pop)
        if (worse(*pick, indi))
          pick = &indi;
      v[o] = pick->fitness().at(o);
    }
  }

  std::string className() const override { return "vyBestFitnessStat"; }
};

#endif
