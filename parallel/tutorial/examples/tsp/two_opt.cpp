/*
 * Hands the move's two positions to the shared reversal, which swaps in place.
 */
#include "two_opt.h"

#include "two_opt_reversal.h"

void TwoOpt::operator()(Route& route)
{
  reverseStretch(route, first, second);
}
