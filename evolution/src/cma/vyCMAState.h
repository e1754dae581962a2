#ifndef VY_CMA_STATE_H
#define VY_CMA_STATE_H

#include <atomic>
#include <vector>

#include "vyCMAParams.h"
#include "vyCMAStateImpl.h"

namespace vy
{
// The search distribution of the CMA evolution strategy: mean m, step size
// sigma, covariance V with its eigen decomposition B diag(d)^2 B^T, the two
// evolution paths and the best fitnesses of the last three generations.
//
// A caller drives it generation by generation: draw lambda points with
// sample(), evaluate and order them, pass the mu best (best first) with the
// generation's best and worst fitness to reestimate(), then call
// updateEigenSystem() before sampling again, since sample() uses the
// decomposition as last computed and reestimate() changes V only.
//
// A handle owning one CMAStateImpl. Used by one thread at a time; see
// lastGoodMinimumEigenValue() for what states share.
class CMAState
{
public:
  // V = diag(d)^2 and B = I, with d the initial deviations rescaled to a
  // mean square of 1 (sigma carries the scale); paths zero, generation 0.
  // Throws std::invalid_argument as CMAStateImpl's constructor says.
  CMAState(const CMAParams& params, const std::vector<double>& initialMean, double initialSigma);
  CMAState(const CMAState& other);
  // This state's implementation becomes a copy of the other's.
  CMAState& operator=(const CMAState& other);
  ~CMAState();

  // One point m + sigma * B (d .* g), g drawn from vy::rng's normal(), one
  // per axis in axis order (n draws).
  void sample(std::vector<double>& x) const;

  // One generation's update from exactly mu parents of n values, best first.
  // Everything is checked before anything changes: std::invalid_argument for
  // parents that are not mu non-null points of n finite values;
  // std::runtime_error when sigma or an axis length is not finite and
  // positive (after a failed decomposition or of a degenerate covariance).
  // The state is then as it was.
  void reestimate(const std::vector<const std::vector<double>*>& parents, double bestFitness,
                  double worstFitness);

  // Recomputes B and d from V with vy::eig, up to maxTries attempts with at
  // most maxIterations iterations each (0 stands for 30 n). After a failed
  // attempt V's diagonal is raised by e^t times lastGoodMinimumEigenValue()
  // (t = 0, 1, ...) and tried again. On success the smallest eigenvalue is
  // raised to the largest * 2^-52 (V's diagonal alike), becomes the last
  // good minimum, and d takes the roots. False when every attempt failed (or
  // maxTries is 0): the lifts stay in V and d and B hold whatever the solver
  // left, so sample and reestimate should not be trusted until a later call
  // succeeds. Throws std::runtime_error when a solver leaves d or B not
  // sized to the dimension (both are then zero at that size) or reports
  // success with a non-finite eigenvalue (the shared minimum is then left
  // alone).
  bool updateEigenSystem(unsigned maxTries, unsigned maxIterations);

  const CMAStateImpl& impl() const { return *pimpl; }

private:
  CMAStateImpl* pimpl;
};

// The smallest eigenvalue accepted by the latest successful decomposition of
// any state of the process, 1.0 at start. Atomic, so states on two threads
// do not race on it, but shared: a decomposition of one state sets the lift
// that the failed attempts of another apply to its diagonal.
std::atomic<double>& lastGoodMinimumEigenValue();
} // namespace vy

#endif
