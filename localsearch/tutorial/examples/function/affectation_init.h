#ifndef AFFECTATION_INIT_H
#define AFFECTATION_INIT_H

#include "affectation.h"
#include "vyInit.h"

// A random point with both coordinates in (-bound, bound): four draws of
// vy::rng, in order: |x1|, the sign of x1, |x2|, the sign of x2. The fitness
// is left as it is. A negative bound is negated, with a message on standard
// output.
class AffectationInit : public vyInit<Affectation>
{
public:
  explicit AffectationInit(double bound);
  void operator()(Affectation& point) override;

private:
  double bound;
};

#endif
