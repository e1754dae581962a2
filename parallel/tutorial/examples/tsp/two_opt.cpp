#include "two_opt.h"

#include <stdexcept>

void TwoOpt::operator()(Route& route)
{
  if (first == second)
    return;
  if (first > second || second >= route.size())
    throw std::out_of_range("TwoOpt: the move reaches past the route");
  for (unsigned i = 0; 2 * i < second - first; ++i)
    std::swap(route[first + i], route[second - i]);
}
