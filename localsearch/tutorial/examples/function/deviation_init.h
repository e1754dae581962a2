#ifndef DEVIATION_INIT_H
#define DEVIATION_INIT_H

#include "deviation.h"
#include "lqMoveInit.h"

// The first move of the neighbourhood: (-bound, -bound). A negative bound is
// negated, with a message on standard output.
class DeviationInit : public lqMoveInit<Deviation>
{
public:
  explicit DeviationInit(double bound);
  void operator()(Deviation& move, const Affectation& point) override;

private:
  double bound;
};

#endif
