#ifndef VY_FITNESS_INFO_H
#define VY_FITNESS_INFO_H

#include <vector>

namespace detail
{
// One individual as the front sorter and the worth functions see it: its
// objective values (larger is better on every objective) and its position
// in the caller's population, by which worths are written back.
struct FitnessInfo
{
  std::vector<double> values;
  unsigned index = 0;

  FitnessInfo() = default;
  FitnessInfo(std::vector<double> v, unsigned i) : values(std::move(v)), index(i) {}
};
}  // namespace detail

#endif
