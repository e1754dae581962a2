#include "affectation_eval.h"

void AffectationEval::operator()(Affectation& point)
{
  const double x1 = point.first;
  const double x2 = point.second;
  // Grouped so that the incremental evaluation's results can be compared.
  point.fitness(((x1 + x1) * x1 + x2 * x2) + x1 * x2 + (-2) * x1 - x2);
}
