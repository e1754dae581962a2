#ifndef TSP_TWO_OPT_INIT_H
#define TSP_TWO_OPT_INIT_H

#include "lqMoveInit.h"
#include "two_opt.h"

// The neighbourhood starts at the null move (0, 0).
class TwoOptInit : public lqMoveInit<TwoOpt>
{
public:
  void operator()(TwoOpt& move, const Route& route);
};

#endif
