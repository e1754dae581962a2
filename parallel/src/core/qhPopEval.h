#ifndef VY_PARALLEL_QH_POP_EVAL_H
#define VY_PARALLEL_QH_POP_EVAL_H

#include <cstdint>
#include <iostream>
#include <map>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "mess.h"
#include "rmc/mpi/node.h"
#include "qhAggEvalFunc.h"
#include "qhNoAggEvalFunc.h"
#include "qhTaskSlots.h"
#include "qh_debug.h"
#include "qh_pack.h"
#include "service.h"
#include "vyEvalFunc.h"
#include "vyPop.h"
#include "vyPopEvalFunc.h"

// Parallel population evaluation in place of the engine's sequential loop:
// one task per individual and evaluation function goes to a worker of the
// group, and each returned fitness is merged into its individual through the
// aggregation function while the calling runner is blocked.
//
// Every individual is given a valid fitness of zero before its tasks go out
// (the starting point of a summing aggregation), so the evaluation functions
// handed to it must always evaluate, whatever the validity of the fitness
// they are given. qhEvalFunc does; vyEvalFuncCounter, which skips valid
// individuals, does not and must not be used here.
//
// The program builds it after qh::init, which reads the schema (its task
// slots, one per worker of the process, are made then), and calls setOwner
// with the Thread part of the runner that calls the evaluation, before qh::run.
template <class Individual>
class qhPopEval : public Service, public vyPopEvalFunc<Individual>
{
public:
  typedef typename Individual::Fitness Fitness;

  // One evaluation function, merged by assignment.
  explicit qhPopEval(vyEvalFunc<Individual>& eval)
    : Service(), funcs(ownFuncs), ownFuncs(1, &eval), aggregate(noAggregate)
  {
  }

  // Several partial evaluations, merged by the given aggregation (both stay
  // the program's).
  qhPopEval(std::vector<vyEvalFunc<Individual>*>& evals, qhAggEvalFunc<Individual>& aggregation)
    : Service(), funcs(evals), ownFuncs(), aggregate(aggregation)
  {
  }

  qhPopEval(const qhPopEval&) = delete;
  qhPopEval& operator=(const qhPopEval&) = delete;

  // The engine's view: only the offspring are evaluated.
  void operator()(vyPop<Individual>& /*parents*/, vyPop<Individual>& offspring) override { (*this)(offspring); }

  // Runner thread: returns once every individual of pop has all its results.
  void operator()(vyPop<Individual>& pop)
  {
    if (pop.empty() || funcs.empty())
      return;
    if (owner == nullptr)
      fatalError("qhPopEval: no owner set; call setOwner with the evaluating runner before qh::run");
    const unsigned n = static_cast<unsigned>(funcs.size());
    table.clear();
    tasks = std::queue<Individual*>();
    for (Individual& individual : pop)
    {
      individual.fitness(Fitness());
      Pending& entry = table[correlationOf(individual)];
      entry.individual = &individual;
      entry.nextFunction = n - 1;
      entry.remaining = n;
      for (unsigned f = 0; f < n; ++f)
        tasks.push(&individual);
    }
    expected = n * static_cast<unsigned>(pop.size());
    requestResourceRequest(expected);
    stop();
  }

  // Requesting process, once per allocation.
  void packData() override
  {
    if (tasks.empty())
      fatalError("qhPopEval: a worker was granted for service " + std::to_string(key) + " with no task left to send");
    Individual* individual = tasks.front();
    tasks.pop();
    const unsigned long correlation = correlationOf(*individual);
    typename std::map<unsigned long, Pending>::iterator it = table.find(correlation);
    if (it == table.end())
      fatalError("qhPopEval: a queued individual of service " + std::to_string(key) + " is not pending");
    Pending& entry = it->second;
    const unsigned f = entry.nextFunction;
    if (entry.nextFunction > 0)
      --entry.nextFunction;
    pack(f);
    pack(*individual);
    pack(correlation);
  }

  // Bytes of the task data message for an individual of n genes (or
  // coordinates): the worker id and service key the runtime packs before
  // packData's function index, individual and correlation value.
  static unsigned long taskBytes(unsigned long n)
  {
    return qhPackedBytes<WORKER_ID>::value + qhPackedBytes<SERVICE_ID>::value + qhPackedBytes<unsigned>::value +
           packedSize<Individual>(n) + qhPackedBytes<unsigned long>::value;
  }

  // Worker's process.
  void unpackData(WORKER_ID worker) override
  {
    Slot& slot = slots[worker];
    unpack(slot.function);
    unpack(slot.individual);
    unpack(slot.correlation);
    if (slot.function >= funcs.size())
      fatalError("qhPopEval: a task names evaluation function " + std::to_string(slot.function) + " of " +
                 std::to_string(funcs.size()) + "; every process must build the same evaluator");
  }

  // Worker thread.
  void execute(WORKER_ID worker) override
  {
    Slot& slot = slots[worker];
    (*funcs[slot.function])(slot.individual);
  }

  // Worker's process.
  void packResult(WORKER_ID worker) override
  {
    Slot& slot = slots[worker];
    if (slot.individual.invalid())
      fatalError("qhPopEval: evaluation function " + std::to_string(slot.function) +
                 " left the fitness invalid; the functions given to qhPopEval must always evaluate");
    pack(slot.individual.fitness());
    pack(slot.correlation);
  }

  // Requesting process. The correlation value is only a key of the table: a
  // value that names no pending individual is reported and dropped.
  void unpackResult() override
  {
    Fitness fitness;
    unsigned long correlation = 0;
    unpack(fitness);
    unpack(correlation);
    typename std::map<unsigned long, Pending>::iterator it = table.find(correlation);
    if (it == table.end() || expected == 0)
    {
      const std::string what = "qhPopEval: dropped a result for an individual that is not pending (service " +
                               std::to_string(key) + ")";
      std::cerr << what << std::endl;
      printDebugMessage(what);
      return;
    }
    aggregate(*it->second.individual, fitness);
    if (--it->second.remaining == 0)
      table.erase(it);
    if (--expected == 0)
    {
      owner->setActive();
      resume();
    }
  }

  void notifySendingData() override {}

  // Every request is out: the communicator may now block waiting for results.
  void notifySendingAllResourceRequests() override { owner->setPassive(); }

  // Results still expected by the current call (0 when idle).
  unsigned pendingResults() const { return expected; }

private:
  struct Pending
  {
    Individual* individual = nullptr;
    unsigned nextFunction = 0; // index of the next function to send
    unsigned remaining = 0;    // results still expected
  };

  struct Slot
  {
    unsigned function = 0;
    Individual individual;
    unsigned long correlation = 0;
  };

  static unsigned long correlationOf(const Individual& individual)
  {
    return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(&individual));
  }

  std::vector<vyEvalFunc<Individual>*>& funcs;
  std::vector<vyEvalFunc<Individual>*> ownFuncs;
  qhAggEvalFunc<Individual>& aggregate;
  qhNoAggEvalFunc<Individual> noAggregate;
  std::queue<Individual*> tasks;
  // Keyed by the correlation value, never by a pointer made from one.
  std::map<unsigned long, Pending> table;
  unsigned expected = 0;
  qhTaskSlots<Slot> slots;
};

#endif
