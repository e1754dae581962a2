#ifndef FLOWSHOP_EVAL_H
#define FLOWSHOP_EVAL_H

#include <vector>

#include "FlowShop.h"
#include "lqvyEvalFunc.h"

// Makespan and total tardiness of a job order on M machines, every job
// passing the machines in the same order. The constructor throws
// std::invalid_argument, naming the problem, for no machines, a processing
// time matrix that is not M rows of N entries, due dates that are not N,
// or a total processing time of 2^32 or more (completion times are 32-bit
// and must not wrap). Evaluating genes that are not a permutation of
// 0 ... N - 1 throws std::invalid_argument and changes nothing. Stateless
// after construction.
class FlowShopEval : public lqvyEvalFunc<FlowShop>
{
public:
  FlowShopEval(unsigned M, unsigned N, const std::vector<std::vector<unsigned> >& processingTimes,
               const std::vector<unsigned>& dueDates);

  // Sets the objective vector (makespan, tardiness); the scalar fitness and
  // the diversity are left alone.
  void operator()(FlowShop& s);

  // M rows of N entries, indexed by job number.
  std::vector<std::vector<unsigned> > completionTime(const FlowShop& s) const;
  double makespan(const FlowShop& s) const;
  // Sum of the positive lateness of every job; with no jobs 0.
  double tardiness(const FlowShop& s) const;

private:
  double makespanOf(const std::vector<std::vector<unsigned> >& T, const FlowShop& s) const;
  double tardinessOf(const std::vector<std::vector<unsigned> >& T, const FlowShop& s) const;

  unsigned machineCount;
  unsigned jobCount;
  std::vector<std::vector<unsigned> > processingTimes;
  std::vector<unsigned> dueDates;
};

#endif
