/*
 * Checks the city count first, then writes the fixed starting pair without looking at the route.
 */
#include "two_opt_init.h"

#include "graph_checks.h"

void TwoOptInit::operator()(TwoOpt& move, const FloatRoute&)
{
  checkedMoveCount("TwoOptInit");
  move.first = 0;
  move.second = 2;
}
