#ifndef DEVIATION_NEXT_H
#define DEVIATION_NEXT_H

#include "deviation.h"
#include "lqNextMove.h"

// Walks the grid of deviations: dx2 upwards from -bound in steps of `step`,
// row after row of dx1 from -bound, each row including the first dx2 above
// the bound; ends after the first row whose dx1 is at least the bound.
//
// The constructor negates a negative bound or step and halves the bound for
// a step above it, each with a message on standard output. A step that then
// cannot move the bound (0, or so small that bound + step == bound, or not a
// number) would make the walk endless: std::runtime_error naming the step.
class DeviationNext : public lqNextMove<Deviation>
{
public:
  DeviationNext(double bound, double step);
  bool operator()(Deviation& move, const Affectation& point) override;

private:
  double bound;
  double step;
};

#endif
