#ifndef TSP_GRAPH_TWO_OPT_INIT_H
#define TSP_GRAPH_TWO_OPT_INIT_H

#include "lqMoveInit.h"
#include "two_opt.h"

// The graph neighbourhood starts at (0, 2). A graph of fewer than four
// cities throws std::logic_error, leaving the move.
class TwoOptInit : public lqMoveInit<TwoOpt>
{
public:
  void operator()(TwoOpt& move, const FloatRoute& route) override;
};

#endif
