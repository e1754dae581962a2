#ifndef VY_CHECK_POINT_H
#define VY_CHECK_POINT_H

#include <vector>

#include "vyContinue.h"
#include "vyMonitor.h"
#include "vyStat.h"
#include "vyUpdater.h"

// The criterion an algorithm calls once per generation, driving everything a
// run observes on the side. Order per call: sorted statistics, statistics,
// updaters, monitors, then every criterion (none skipped, so counting ones
// keep counting); on a stop, one last call to each registered object.
template <class Individual>
class vyCheckPoint : public vyContinue<Individual> {
 public:
  explicit vyCheckPoint(vyContinue<Individual>& first) { continuators.push_back(&first); }

  void add(vyContinue<Individual>& c) { continuators.push_back(&c); }
  void add(vySortedStatBase<Individual>& s) { sorted.push_back(&s); }
  void add(vyStatBase<Individual>& s) { stats.push_back(&s); }
  void add(vyMonitor& m) { monitors.push_back(&m); }
  void add(vyUpdater& u) { updaters.push_back(&u); }

  bool operator()(const vyPop<Individual>& pop) override {
    std::vector<const Individual*> sortedPop;
    if (!sorted.empty()) {
      pop.sort(sortedPop);
      for (vySortedStatBase<Individual>* s : sorted) (*s)(sortedPop);
    }
    for (vyStatBase<Individual>* s : stats) (*s)(pop);
    for (vyUpdater* u : updaters) (*u)();
    for (vyMonitor* m : monitors) (*m)();

    bool goOn = true;
    for (vyContinue<Individual>* c : continuators)
      if (!(*c)(pop)) goOn = false;
    if (goOn) return true;

    if (!sorted.empty())
      for (vySortedStatBase<Individual>* s : sorted) s->lastCall(sortedPop);
    for (vyStatBase<Individual>* s : stats) s->lastCall(pop);
    for (vyUpdater* u : updaters) u->lastCall();
    for (vyMonitor* m : monitors) m->lastCall();
    return false;
  }

  std::string className() const override { return "vyCheckPoint"; }

 private:
  std::vector<vyContinue<Individual>*> continuators;
  std::vector<vySortedStatBase<Individual>*> sorted;
  std::vector<vyStatBase<Individual>*> stats;
  std::vector<vyMonitor*> monitors;
  std::vector<vyUpdater*> updaters;
};

#endif
