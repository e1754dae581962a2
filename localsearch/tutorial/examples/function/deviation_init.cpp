/*
 * Places a move on the lowest corner of the square grid, where the walk made by DeviationNext
 * begins.
 */
#include "deviation_init.h"

#include <iostream>

DeviationInit::DeviationInit(double b) : bound(b)
{
  if (bound < 0)
  {
    std::cout << "[deviation_init][DeviationInit]: bound is negative, " << bound
              << " is tranformed to " << -bound << "." << std::endl;
    bound = -bound;
  }
}

void DeviationInit::operator()(Deviation& move, const Affectation&)
{
  move.first = -bound;
  move.second = -bound;
}
