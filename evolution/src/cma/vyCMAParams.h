#ifndef VY_CMA_PARAMS_H
#define VY_CMA_PARAMS_H

#include <valarray>

class vyParser;

namespace vy
{
// The strategy parameters of the CMA evolution strategy: dimension,
// generation limit, offspring and parent counts, recombination weights (best
// parent first, summing to 1) and the learning constants derived from them,
// and per-axis minimum and initial standard deviations. Plain data; a
// CMAState keeps its own copy.
//
// Built from the parser (section "CMA parameters") or by defaults(). The
// option "weighting" takes 0 for logarithmic weights, 1 for linear weights
// (mu - i) and 2 for equal weights; its description, kept as it has always
// read, names 1 and 2 the other way round.
class CMAParams
{
public:
  // Dimension 0 and empty arrays; fill with defaults() before use.
  CMAParams();

  // Declares and reads the options. A dimension of 0 makes "dimensionality"
  // required; when the dimension read is 0 nothing more is declared and the
  // object keeps dimension 0 with empty arrays (not fit to build a state).
  // Too small a lambda, a mu of 0 and a mu not below lambda are corrected
  // with a line on standard error. Throws std::invalid_argument for a
  // negative "max-gen".
  CMAParams(vyParser& parser, unsigned dimension);

  // Every member from the dimension and the generation limit alone.
  // Throws std::invalid_argument for dimension 0.
  void defaults(unsigned dimension, unsigned maxGen);

  unsigned dimension;
  unsigned maxGen;
  unsigned lambda;
  unsigned mu;
  std::valarray<double> weights;
  double effectiveMu;
  double covarianceMu;
  double damping;
  double stepPathRate;
  double covariancePathRate;
  double covarianceRate;
  std::valarray<double> minimumStdevs;
  std::valarray<double> initStdevs;

private:
  // Normalises `weights` and derives effectiveMu ... covarianceRate from
  // them, the dimension and maxGen.
  void deriveConstants();
};
} // namespace vy

#endif
