#ifndef TSP_GRAPH_TWO_OPT_RAND_H
#define TSP_GRAPH_TWO_OPT_RAND_H

#include "lqRandMove.h"
#include "two_opt.h"

// A random move of the graph neighbourhood, with two draws of vy::rng in
// this order: first := random(n - 3), then second := first + 2 +
// random(n - first - 3), n = Graph::size() read for each draw. So it covers
// exactly the moves of TwoOptNext. A graph of fewer than four cities throws
// std::logic_error before any draw, leaving the move.
class TwoOptRand : public lqRandMove<TwoOpt>
{
public:
  void operator()(TwoOpt& move) override;
};

#endif
