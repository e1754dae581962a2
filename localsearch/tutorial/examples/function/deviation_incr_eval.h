#ifndef DEVIATION_INCR_EVAL_H
#define DEVIATION_INCR_EVAL_H

#include "deviation.h"
#include "lqMoveIncrEval.h"

// f at the moved point, from the point's fitness (which must be valid:
// "invalid fitness" otherwise); the point is not changed.
class DeviationIncrEval : public lqMoveIncrEval<Deviation>
{
public:
  Fitness operator()(const Deviation& move, const Affectation& point) override;
};

#endif
