/*
 * Resets a move to (0, 0), the pair TwoOptNext counts up from.
 */
#include "two_opt_init.h"

void TwoOptInit::operator()(TwoOpt& move, const Route&)
{
  move.first = 0;
  move.second = 0;
}
