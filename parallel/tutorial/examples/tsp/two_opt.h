#ifndef TSP_TWO_OPT_H
#define TSP_TWO_OPT_H

#include <utility>

#include "lqMove.h"
#include "route.h"

// The 2-opt move: reverses the stretch of positions first .. second
// (positions, not cities). (0, 0), the default, is the null move.
class TwoOpt : public lqMove<Route>, public std::pair<unsigned, unsigned>
{
public:
  TwoOpt() : std::pair<unsigned, unsigned>(0, 0) {}
  TwoOpt(unsigned first, unsigned second) : std::pair<unsigned, unsigned>(first, second) {}

  // A move reaching past the route throws std::out_of_range.
  void operator()(Route& route);
};

#endif
