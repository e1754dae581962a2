#include "FlowShopEval.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace
{
std::string str(std::size_t n) { return std::to_string(n); }
}  // namespace

FlowShopEval::FlowShopEval(unsigned M, unsigned N,
                           const std::vector<std::vector<unsigned> >& processingTimes_,
                           const std::vector<unsigned>& dueDates_)
  : machineCount(M), jobCount(N), processingTimes(processingTimes_), dueDates(dueDates_)
{
  if (M == 0)
    throw std::invalid_argument("FlowShopEval: no machines (M = 0)");
  if (processingTimes.size() != M)
    throw std::invalid_argument("FlowShopEval: processingTimes has " + str(processingTimes.size()) +
                                " rows, while M = " + str(M));
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < M; ++i)
  {
    if (processingTimes[i].size() != N)
      throw std::invalid_argument("FlowShopEval: row " + str(i) + " of processingTimes has " +
                                  str(processingTimes[i].size()) + " entries, while N = " + str(N));
    for (unsigned p : processingTimes[i])
      total += p;
  }
  if (dueDates.size() != N)
    throw std::invalid_argument("FlowShopEval: dueDates has " + str(dueDates.size()) +
                                " entries, while N = " + str(N));
  // A completion time is at most the sum of all processing times.
  if (total >= (std::uint64_t(1) << 32))
    throw std::invalid_argument("FlowShopEval: the total processing time " + std::to_string(total) +
                                " reaches 2^32, so completion times would wrap");
}

std::vector<std::vector<unsigned> > FlowShopEval::completionTime(const FlowShop& s) const
{
  const std::vector<unsigned>& order = s.jobOrder();
  if (!isJobOrder(order, jobCount))
    throw std::invalid_argument("FlowShopEval: the job order is not a permutation of 0 ... " +
                                std::string(jobCount ? std::to_string(jobCount - 1) : "-1") +
                                " (N = " + str(jobCount) + ")");
  const std::vector<std::vector<unsigned> >& p = processingTimes;
  std::vector<std::vector<unsigned> > T(machineCount, std::vector<unsigned>(jobCount, 0));
  if (jobCount == 0)
    return T;
  T[0][order[0]] = p[0][order[0]];
  for (std::size_t k = 1; k < jobCount; ++k)
    T[0][order[k]] = T[0][order[k - 1]] + p[0][order[k]];
  for (std::size_t i = 1; i < machineCount; ++i)
  {
    T[i][order[0]] = T[i - 1][order[0]] + p[i][order[0]];
    for (std::size_t k = 1; k < jobCount; ++k)
      T[i][order[k]] = std::max(T[i - 1][order[k]], T[i][order[k - 1]]) + p[i][order[k]];
  }
  return T;
}

double FlowShopEval::makespanOf(const std::vector<std::vector<unsigned> >& T, const FlowShop& s) const
{
  return jobCount == 0 ? 0.0 : T[machineCount - 1][s.jobOrder()[jobCount - 1]];
}

// Lateness in 64 bits: a due date beyond 2^31 is then simply later than
// every completion, never a wrapped positive difference.
double FlowShopEval::tardinessOf(const std::vector<std::vector<unsigned> >& T, const FlowShop& s) const
{
  std::uint64_t sum = 0;
  for (unsigned job : s.jobOrder())
  {
    const std::int64_t late = std::int64_t(T[machineCount - 1][job]) - std::int64_t(dueDates[job]);
    if (late > 0)
      sum += static_cast<std::uint64_t>(late);
  }
  return static_cast<double>(sum);
}

double FlowShopEval::makespan(const FlowShop& s) const { return makespanOf(completionTime(s), s); }

double FlowShopEval::tardiness(const FlowShop& s) const { return tardinessOf(completionTime(s), s); }

void FlowShopEval::operator()(FlowShop& s)
{
  const std::vector<std::vector<unsigned> > T = completionTime(s);
  FlowShop::ObjectiveVector objectives;
  objectives[0] = makespanOf(T, s);
  objectives[1] = tardinessOf(T, s);
  s.objectiveVector(objectives);
}
