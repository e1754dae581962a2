#ifndef FLOWSHOP_H
#define FLOWSHOP_H

#include <cstddef>
#include <vector>

#include "FlowShopObjectiveVectorTraits.h"
#include "lqvyRealObjectiveVector.h"
#include "lqvyVector.h"

// A flow-shop schedule: the genes are the order in which the jobs enter,
// a permutation of 0 ... N - 1, position 0 first. Our stand-in for the
// example's own solution class, which the evaluation and the crossover only
// copy, read and give new genes through value().
class FlowShop
  : public lqvyVector<lqvyRealObjectiveVector<FlowShopObjectiveVectorTraits>, double, double, unsigned>
{
public:
  typedef lqvyRealObjectiveVector<FlowShopObjectiveVectorTraits> ObjectiveVector;

  FlowShop() {}
  FlowShop(const FlowShop&) = default;
  FlowShop& operator=(const FlowShop&) = default;
  explicit FlowShop(const std::vector<unsigned>& jobOrder);

  const std::vector<unsigned>& jobOrder() const { return *this; }
};

// True when `genes` is a permutation of 0 ... n - 1.
bool isJobOrder(const std::vector<unsigned>& genes, std::size_t n);

#endif
