#ifndef VY_SPREAD_WORTH_H
#define VY_SPREAD_WORTH_H

#include <vector>

#include "vyFitnessInfo.h"

namespace nsga2a
{
// Greedy-spread worths of one front, written at each record's index and
// nowhere else. The extreme record of every objective (the first holding
// its largest value) gets `rank`; the others get rank - 1, rank - 2, ... in
// the order of a greedy walk that always takes the record farthest (by
// calc_distance) from those already taken: the first pick is the first of
// equal distances, every later pick the last. Extremes leave the front by
// moving its last record into their place, as does every pick, and that
// order decides the ties. Returns the rank to use next: rank - 1 - the
// number of records that were not extreme.
//
// Throws std::logic_error, before anything is written, for an index outside
// `worths`, records of different value counts, or a rank that is not above
// the number of non-extreme records (0 among them), which would wrap. An
// empty front writes nothing and returns rank - 1.
unsigned assign_worths(std::vector<detail::FitnessInfo> front, unsigned rank,
                       std::vector<double>& worths);

// Same walk, scored instead by the sum over objectives of each record's
// smallest positive lead over a taken record (infinite while it has none):
// every pick, the first as the later ones, is the first of equal scores.
unsigned assign_worths2(std::vector<detail::FitnessInfo> front, unsigned rank,
                        std::vector<double>& worths);

// Sum over a's objectives of sqrt(|a[i] - b[i]|); b shorter than a throws
// std::logic_error.
double calc_distance(const std::vector<double>& a, const std::vector<double>& b);
}  // namespace nsga2a

#endif
