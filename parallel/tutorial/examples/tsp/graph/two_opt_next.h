#ifndef TSP_GRAPH_TWO_OPT_NEXT_H
#define TSP_GRAPH_TWO_OPT_NEXT_H

#include "lqNextMove.h"
#include "two_opt.h"

// Every pair with first + 2 <= second <= n - 2 (n = Graph::size()), in
// lexicographic order from (0, 2) to (n - 4, n - 2): (n - 3)(n - 2) / 2 moves,
// no null move, none touching the last position. False at (n - 4, n - 2), and
// for a move set by hand that a step would carry past the route (first above
// n - 4 or second above n - 2); the move is then left as it is. A graph of
// fewer than four cities throws std::logic_error.
class TwoOptNext : public lqNextMove<TwoOpt>
{
public:
  bool operator()(TwoOpt& move, const FloatRoute& route) override;
};

#endif
