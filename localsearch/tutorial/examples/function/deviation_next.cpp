/*
 * Steps a move through the grid like an odometer, dx2 turning fastest; the position lives in the
 * move itself, so one object can serve several walks.
 */
#include "deviation_next.h"

#include <iostream>
#include <sstream>
#include <stdexcept>

DeviationNext::DeviationNext(double b, double s) : bound(b), step(s)
{
  const char* const who = "[deviation_next][DeviationNext]: ";
  if (bound < 0)
  {
    std::cout << who << "bound is negative, " << bound << " is tranformed to " << -bound << "."
              << std::endl;
    bound = -bound;
  }
  if (step < 0)
  {
    std::cout << who << "step is negative, " << step << " is tranformed to " << -step << "."
              << std::endl;
    step = -step;
  }
  // With a bound of 0, a positive step becomes 0 here and the test below refuses it.
  if (step > bound)
  {
    std::cout << who << "step is higher than bound, " << step << " is tranformed to " << bound / 2
              << "." << std::endl;
    step = bound / 2;
  }
  // Written so that a NaN bound or step is refused too.
  if (!(bound + step > bound))
  {
    std::ostringstream msg;
    msg << who << "the step " << step << " cannot move the bound " << bound
        << ", the neighbourhood would never end.";
    throw std::runtime_error(msg.str());
  }
}

bool DeviationNext::operator()(Deviation& move, const Affectation&)
{
  if (move.first >= bound)
  {
    if (move.second > bound)
      return false;
    move.second += step;
    return true;
  }
  // The test precedes the step, so bound 1 and step 1 give dx2 = -1, 0, 1, 2 in each of three
  // rows, 12 moves in all.
  if (move.second > bound)
  {
    move.first += step;
    move.second = -bound;
  }
  else
    move.second += step;
  return true;
}
