/*
 * Adds to the point's fitness the exact change that a move (b, c) makes in the quadratic, sparing
 * a full evaluation.
 */
#include "deviation_incr_eval.h"

DeviationIncrEval::Fitness DeviationIncrEval::operator()(const Deviation& move,
                                                         const Affectation& point)
{
  const double f = point.fitness();
  const double b = move.first;
  const double c = move.second;
  const double x1 = point.first;
  const double x2 = point.second;
  return f + 2 * b * b + c * c + b * c - 2 * b - c + (4 * x1 + x2) * b + (x1 + 2 * x2) * c;
}
