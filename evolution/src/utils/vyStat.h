#ifndef VY_STAT_H
#define VY_STAT_H

#include <string>
#include <vector>

#include "vyPop.h"
#include "vyUF.h"
#include "vyValueParam.h"

// Statistics are computed once per generation by a checkpoint; lastCall is
// made once when the checkpoint stops.
template <class Individual>
class vyStatBase : public vyUF<const vyPop<Individual>&, void> {
 public:
  virtual void lastCall(const vyPop<Individual>&) {}
  virtual std::string className() const { return "vyStatBase"; }
};

// Statistics over the population sorted best first (pointers only; the
// checkpoint sorts once for all of them).
template <class Individual>
class vySortedStatBase : public vyUF<const std::vector<const Individual*>&, void> {
 public:
  virtual void lastCall(const std::vector<const Individual*>&) {}
  virtual std::string className() const { return "vySortedStatBase"; }
};

// A statistic whose value is a parameter, so monitors show it like an option.
template <class Individual, class T>
class vyStat : public vyValueParam<T>, public vyStatBase<Individual> {
 public:
  vyStat(T value, std::string name) : vyValueParam<T>(value, name, "No description") {}
  std::string className() const override { return "vyStat"; }
};

template <class Individual, class T>
class vySortedStat : public vySortedStatBase<Individual>, public vyValueParam<T> {
 public:
  vySortedStat(T value, std::string name) : vyValueParam<T>(value, name, "No description") {}
  std::string className() const override { return "vySortedStat"; }
};

#endif
