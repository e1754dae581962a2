#include "two_opt_incr_eval.h"

#include <stdexcept>

TwoOptIncrEval::~TwoOptIncrEval() {}

void TwoOptIncrEval::invalidFitness()
{
  throw std::runtime_error("invalid fitness");
}

void TwoOptIncrEval::outOfRange()
{
  throw std::out_of_range("TwoOptIncrEval: the move or the route does not fit the city count");
}
