/*
 * Holds what the header keeps out of the inlined evaluation: both throws and the gain computed
 * without a table.
 */
#include "two_opt_incr_eval.h"

#include <stdexcept>

TwoOptIncrEval::~TwoOptIncrEval() {}

void TwoOptIncrEval::invalidFitness()
{
  throw std::runtime_error("invalid fitness");
}

void TwoOptIncrEval::outOfRange()
{
  throw std::out_of_range("TwoOptIncrEval: the move or the route does not fit the city count");
}

int TwoOptIncrEval::computedGain(unsigned before, unsigned start, unsigned end, unsigned after)
{
  // Casting before subtracting lets a shorter tour give a negative gain.
  return static_cast<int>(distance(before, start)) + static_cast<int>(distance(end, after)) -
         static_cast<int>(distance(before, end)) - static_cast<int>(distance(start, after));
}
