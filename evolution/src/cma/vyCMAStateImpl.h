#ifndef VY_CMA_STATE_IMPL_H
#define VY_CMA_STATE_IMPL_H

#include <valarray>
#include <vector>

#include "vyCMAParams.h"
#include "vyEig.h"

namespace vy
{
// The data of a CMAState and the arithmetic on it (see CMAState for the
// contract of each operation). Public so that programs can read the mean and
// tests the rest; change it only through the state.
class CMAStateImpl
{
public:
  // Throws std::invalid_argument for dimension 0, a mu of 0, a mean, weight
  // or deviation array of the wrong length, an initial deviation or sigma
  // that is not finite and positive, or a non-finite learning constant.
  CMAStateImpl(const CMAParams& params, const std::vector<double>& initialMean,
               double initialSigma);

  void sample(std::vector<double>& x) const;
  void reestimate(const std::vector<const std::vector<double>*>& parents, double bestFitness,
                  double worstFitness);
  bool updateEigenSystem(unsigned maxTries, unsigned maxIterations);

  CMAParams params;
  lower_triangular_matrix covariance;  // V
  square_matrix eigenvectors;          // B, column k for eigenvalue k
  std::valarray<double> axisLengths;   // d, roots of V's eigenvalues
  std::valarray<double> covariancePath; // p_c
  std::valarray<double> stepPath;       // p_sigma
  std::vector<double> mean;
  double sigma;
  unsigned generation;             // completed reestimate calls
  std::vector<double> bestHistory; // best fitness of generation g at g mod 3
};
} // namespace vy

#endif
