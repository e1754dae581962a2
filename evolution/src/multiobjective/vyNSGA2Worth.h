#ifndef VY_NSGA2_WORTH_H
#define VY_NSGA2_WORTH_H

#include <utility>
#include <vector>

#include "vyFitnessInfo.h"

namespace nsga2
{
// (value, position) pairs by value, smallest first, NaN after every number;
// equal values are not ordered among themselves.
struct compare_nodes
{
  bool operator()(const std::pair<double, unsigned>& a, const std::pair<double, unsigned>& b) const;
};

// Crowding worths of one front of rank `rank`, written at each record's
// index and nowhere else: rank + 1 for a boundary record of some objective,
// otherwise rank + distance / (largest finite distance + 1), distances in
// raw units. Exactly equal values keep their front order, so the first of
// equal lowest values and the last of equal highest values are the
// boundary records. An index outside `worths` or records of different value
// counts throw std::logic_error before anything is written; an empty front
// writes nothing.
void assign_worths(const std::vector<detail::FitnessInfo>& front, unsigned rank,
                   std::vector<double>& worths);
}  // namespace nsga2

namespace detail
{
// Throws std::logic_error naming `who` unless every record's index has an
// entry in a worth vector of `size` entries.
void checkIndices(const std::vector<FitnessInfo>& records, std::size_t size, const char* who);
}  // namespace detail

#endif
