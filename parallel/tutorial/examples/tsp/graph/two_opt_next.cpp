/*
 * Steps second upwards and carries into first once second has passed n - 2.
 */
#include "two_opt_next.h"

#include "graph_checks.h"

bool TwoOptNext::operator()(TwoOpt& move, const FloatRoute&)
{
  const unsigned n = checkedMoveCount("TwoOptNext");
  if (move.first > n - 4 || move.second > n - 2)
    return false;
  if (move.first == n - 4 && move.second == move.first + 2)
    return false;
  ++move.second;
  // With n = 6, (0, 4) raises second to 5 = n - 1, so the move becomes (1, 3).
  if (move.second == n - 1)
  {
    ++move.first;
    move.second = move.first + 2;
  }
  return true;
}
