#include "two_opt_next.h"

#include "node.h"

bool TwoOptNext::operator()(TwoOpt& move, const Route&)
{
  const unsigned n = numNodes;
  if (n == 0 || (move.first >= n - 1 && move.second <= move.first))
    return false;
  ++move.second;
  if (move.second >= n)
  {
    ++move.first;
    move.second = move.first;
  }
  return true;
}
