#ifndef TSP_GRAPH_TWO_OPT_H
#define TSP_GRAPH_TWO_OPT_H

#include <utility>

#include "../two_opt_reversal.h"
#include "float_route.h"
#include "lqMove.h"

// The graph flavour's 2-opt move: reverses positions first .. second of a
// FloatRoute. Its neighbourhood (two_opt_next.h) and random draw
// (two_opt_rand.h) only give moves with first + 2 <= second <= n - 2.
class TwoOpt : public lqMove<FloatRoute>, public std::pair<unsigned, unsigned>
{
public:
  TwoOpt() : std::pair<unsigned, unsigned>(0, 0) {}
  TwoOpt(unsigned first, unsigned second) : std::pair<unsigned, unsigned>(first, second) {}

  // A move reaching past the route throws std::out_of_range.
  void operator()(FloatRoute& route) { reverseStretch(route, first, second); }
};

#endif
