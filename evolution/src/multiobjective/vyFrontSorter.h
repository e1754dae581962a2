#ifndef VY_FRONT_SORTER_H
#define VY_FRONT_SORTER_H

#include <vector>

#include "vyFitnessInfo.h"

namespace detail
{
// a before b when a's value on `dimension` is larger than b's by more than
// the tolerance. Not a strict weak ordering (its equality is not
// transitive), so nothing here sorts with it; the sorter's own order is one
// that a sort with it could have produced.
struct CompareOn
{
  CompareOn(unsigned d, double t) : dimension(d), tolerance(t) {}
  bool operator()(const FitnessInfo& a, const FitnessInfo& b) const;

  unsigned dimension;
  double tolerance;
};

// True when a is better than b on some objective and worse on none; values
// that are equal, or closer than the tolerance, are no difference.
bool dominates(const FitnessInfo& a, const FitnessInfo& b, double tolerance);

// Replaces `fronts` by the non-dominated fronts of `records`, front 0 first.
// The path is chosen from the first record's value count: one objective and
// two objectives sort `records` in place (objective 0, then 1, largest
// first, exact values, NaN last; exact ties keep their order); any other
// count is the quadratic general path, which leaves `records` as given.
// Records of different value counts throw std::logic_error and change
// nothing. On the two-objective path records equal within the tolerance on
// both objectives land in successive fronts; on the general path identical
// records share a front.
void front_sorter_impl(std::vector<FitnessInfo>& records,
                       std::vector<std::vector<FitnessInfo> >& fronts, double tolerance);

// The paths themselves (same contract, each for its own value count).
void one_objective(std::vector<FitnessInfo>& records,
                   std::vector<std::vector<FitnessInfo> >& fronts, double tolerance);
void two_objectives(std::vector<FitnessInfo>& records,
                    std::vector<std::vector<FitnessInfo> >& fronts, double tolerance);
void m_objectives(std::vector<FitnessInfo>& records,
                  std::vector<std::vector<FitnessInfo> >& fronts, double tolerance);

// Throws std::logic_error naming `who` unless every record has as many
// values as the first.
void checkSameValueCount(const std::vector<FitnessInfo>& records, const char* who);
}  // namespace detail

#endif
