/*
 * Draws first, then second from the range first leaves open, and writes the move only after both
 * draws.
 */
#include "two_opt_rand.h"

#include "graph_checks.h"
#include "vyRNG.h"

void TwoOptRand::operator()(TwoOpt& move)
{
  const unsigned first = vy::rng.random(checkedMoveCount("TwoOptRand") - 3);
  const unsigned n = Graph::size();
  move.second = first + 2 + vy::rng.random(n - first - 3);
  move.first = first;
}
