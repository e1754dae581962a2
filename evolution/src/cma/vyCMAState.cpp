/*
 * Samples points from a normal distribution and adapts its mean, step size and covariance to the
 * best of them. CMAState forwards to the CMAStateImpl it owns, where sample() reads the mean,
 * sigma and the eigen decomposition, reestimate() moves the mean, paths, covariance and sigma, and
 * updateEigenSystem() brings the decomposition back in line with the covariance. Between the last
 * two, axisLengths and eigenvectors still describe the previous covariance. The states share one
 * atomic value, the last good minimum eigenvalue, which sets how far a failed decomposition lifts
 * the diagonal.
 */
#include "vyCMAState.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

#include "vyRNG.h"

namespace
{
bool finitePositive(double v) { return std::isfinite(v) && v > 0.0; }

// Goes through a stream because std::to_string prints six fixed decimals and would show a sigma of
// 1e-9 as 0.000000.
template <class V>
std::string text(const V& value)
{
  std::ostringstream os;
  os << value;
  return os.str();
}

[[noreturn]] void refuse(const std::string& what)
{
  throw std::invalid_argument("[CMAState]: " + what);
}

// sqrt(n) (1 - 1/(4n) + 1/(21 n^2)): the expected length of an
// n-dimensional standard normal vector.
double expectedNormLength(double n)
{
  // For n = 10 this is 3.1623 * 0.97548, about 3.085. reestimate() compares the step path's length
  // with it.
  return std::sqrt(n) * (1.0 - 1.0 / (4.0 * n) + 1.0 / (21.0 * n * n));
}
} // namespace

namespace vy
{
// The function-local static is initialised on first use, in a thread-safe way, so a state built
// during static initialisation can rely on it too.
std::atomic<double>& lastGoodMinimumEigenValue()
{
  static std::atomic<double> value(1.0);
  return value;
}

CMAStateImpl::CMAStateImpl(const CMAParams& p, const std::vector<double>& initialMean,
                           double initialSigma)
  : params(p), sigma(initialSigma), generation(0), bestHistory(3, 0.0)
{
  const unsigned n = p.dimension;
  if (n == 0)
    refuse("the dimension must be at least 1");
  if (p.mu == 0)
    refuse("mu must be at least 1");
  if (p.weights.size() != p.mu)
    refuse("the parameters hold " + text(p.weights.size()) + " weights for a mu of "
           + text(p.mu));
  if (initialMean.size() != n)
    refuse("the initial mean holds " + text(initialMean.size()) + " values for dimension "
           + text(n));
  if (p.initStdevs.size() != n || p.minimumStdevs.size() != n)
    refuse("the parameters hold " + text(p.initStdevs.size()) + " initial and "
           + text(p.minimumStdevs.size()) + " minimum deviations for dimension " + text(n));
  for (unsigned i = 0; i < n; ++i)
  {
    if (!finitePositive(p.initStdevs[i]))
      refuse("the initial deviation of axis " + text(i)
             + " must be finite and positive, while a value of " + text(p.initStdevs[i])
             + " was detected");
    if (!std::isfinite(initialMean[i]))
      refuse("the initial mean must be finite, while a value of " + text(initialMean[i])
             + " was detected at axis " + text(i));
  }
  if (!finitePositive(initialSigma))
    refuse("the initial sigma must be finite and positive, while a value of "
           + text(initialSigma) + " was detected");
  // The update divides by these; the other rates only need to be numbers.
  if (!finitePositive(p.damping) || !finitePositive(p.covarianceMu)
      || !finitePositive(p.effectiveMu) || !std::isfinite(p.stepPathRate)
      || !std::isfinite(p.covariancePathRate) || !std::isfinite(p.covarianceRate))
    refuse("the learning constants must be finite (damping and mu_eff positive)");

  // Storage is sized only now, after the checks, so the loops below can index every array up to n.
  covariance = lower_triangular_matrix(n);
  eigenvectors = square_matrix(n);
  axisLengths.resize(n);
  covariancePath.resize(n, 0.0);
  stepPath.resize(n, 0.0);
  mean = initialMean;
  double squares = 0.0;
  for (unsigned i = 0; i < n; ++i)
    squares += p.initStdevs[i] * p.initStdevs[i];
  for (unsigned i = 0; i < n; ++i)
  {
    eigenvectors(i, i) = 1.0;
    // Rescales the deviations to a mean square of 1. Deviations 1 and 3 have squares summing to
    // 10, so the factor is sqrt(2 / 10) = 0.447 and the lengths are 0.447 and 1.342, with squares
    // 0.2 and 1.8.
    axisLengths[i] = p.initStdevs[i] * std::sqrt(n / squares);
    // Catches a sum of squares that left the range of double: an infinite sum gives length 0, a
    // sum underflowed to 0 an infinite one.
    if (!finitePositive(axisLengths[i]))
      refuse("the initial deviations differ too much in scale to be rescaled (axis "
             + text(i) + ")");
    // With identity eigenvectors this diagonal matches axisLengths exactly, so the first sample()
    // needs no decomposition beforehand.
    covariance(i, i) = axisLengths[i] * axisLengths[i];
  }
}

void CMAStateImpl::sample(std::vector<double>& x) const
{
  const unsigned n = params.dimension;
  x.resize(n);
  // Holds the scaled normal draws, one per axis. They are made in a loop of their own because each
  // coordinate below combines all of them.
  std::vector<double> z(n);
  for (unsigned i = 0; i < n; ++i)
    z[i] = axisLengths[i] * vy::rng.normal();
  for (unsigned i = 0; i < n; ++i)
  {
    double sum = 0.0;
    for (unsigned j = 0; j < n; ++j)
      sum += eigenvectors(i, j) * z[j];
    x[i] = mean[i] + sigma * sum;
  }
}

void CMAStateImpl::reestimate(const std::vector<const std::vector<double>*>& parents,
                              double bestFitness, double worstFitness)
{
  const unsigned n = params.dimension;
  const unsigned mu = params.mu;
  if (parents.size() != mu)
    throw std::invalid_argument("[CMAState]: reestimate needs " + text(mu) + " parents, got "
                                + text(parents.size()));
  for (unsigned k = 0; k < mu; ++k)
  {
    if (parents[k] == nullptr)
      throw std::invalid_argument("[CMAState]: parent " + text(k) + " is null");
    if (parents[k]->size() != n)
      throw std::invalid_argument("[CMAState]: parent " + text(k) + " holds "
                                  + text(parents[k]->size()) + " values for dimension "
                                  + text(n));
    for (double v : *parents[k])
      if (!std::isfinite(v))
        throw std::invalid_argument("[CMAState]: parent " + text(k)
                                    + " holds a value that is not finite");
  }
  // Both sigma and the axis lengths are divisors below, so they are checked while the state is
  // still untouched.
  if (!finitePositive(sigma))
    throw std::runtime_error("[CMAState]: sigma is " + text(sigma)
                             + ", not finite and positive; the distribution has degenerated");
  for (unsigned i = 0; i < n; ++i)
    if (!finitePositive(axisLengths[i]))
      throw std::runtime_error("[CMAState]: axis length " + text(i) + " is "
                               + text(axisLengths[i])
                               + ", not finite and positive; decompose the covariance anew "
                                 "(updateEigenSystem) after a failure");

  const double dn = n;
  const double cs = params.stepPathRate;
  const double cc = params.covariancePathRate;
  const double ccov = params.covarianceRate;
  const double muCov = params.covarianceMu;
  const double damping = params.damping;
  const square_matrix& B = eigenvectors;

  // 1, 2: history, mean and the scaled step.
  bestHistory[generation % 3] = bestFitness;
  // The old mean is kept because the loop below overwrites it, while both the scaled step and the
  // rank-mu steps are measured from it.
  const std::vector<double> xold(mean);
  std::vector<double> BDz(n);
  // A weighted average of independent draws has its variance reduced by the factor effectiveMu;
  // this root undoes that, so without selection pressure BDz would be spread like a single draw.
  const double rootMuEff = std::sqrt(params.effectiveMu);
  for (unsigned i = 0; i < n; ++i)
  {
    double m = 0.0;
    for (unsigned k = 0; k < mu; ++k)
      m += params.weights[k] * (*parents[k])[i];
    mean[i] = m;
    BDz[i] = rootMuEff * (m - xold[i]) / sigma;
  }

  // 3: step path, along B D^-1 B^T BDz.
  std::vector<double> y(n);
  for (unsigned i = 0; i < n; ++i)
  {
    // Multiplies by the transpose of B, hence B(j, i). Dividing by the axis length then removes
    // the scaling, and the next loop rotates back with B(j, k).
    double sum = 0.0;
    for (unsigned j = 0; j < n; ++j)
      sum += B(j, i) * BDz[j];
    y[i] = sum / axisLengths[i];
  }
  // Chosen so that (1 - cs)^2 + cs (2 - cs) = 1: a path of unit variance keeps it when an
  // independent unit step is blended in.
  const double csFactor = std::sqrt(cs * (2.0 - cs));
  for (unsigned j = 0; j < n; ++j)
  {
    double sum = 0.0;
    for (unsigned k = 0; k < n; ++k)
      sum += B(j, k) * y[k];
    stepPath[j] = (1.0 - cs) * stepPath[j] + csFactor * sum;
  }

  // 4: h_sigma, over the completed calls; the first call has none.
  double P = 0.0;
  // P is the squared length of the step path. Steps 4, 6 and 8 all use it, so it must follow any
  // rescaling of the path.
  for (unsigned i = 0; i < n; ++i)
    P += stepPath[i] * stepPath[i];
  const double chiN = expectedNormLength(dn);
  double hsig = 0.0;
  if (generation > 0)
  {
    // Corrects for a path that began at zero: with cs = 0.5 and one completed call the divisor is
    // sqrt(1 - 0.25) = 0.866. For generation 0 it would be 0, which is why that case is skipped.
    const double norm = std::sqrt(P) / std::sqrt(1.0 - std::pow(1.0 - cs, 2.0 * generation));
    // The limit is about 1.605 for n = 10. A longer path gives 0, which keeps this step out of the
    // covariance path.
    hsig = norm / chiN < 1.5 + 1.0 / (dn - 0.5) ? 1.0 : 0.0;
  }

  // 5: covariance path.
  const double ccFactor = hsig * std::sqrt(cc * (2.0 - cc));
  for (unsigned i = 0; i < n; ++i)
    covariancePath[i] = (1.0 - cc) * covariancePath[i] + ccFactor * BDz[i];

  // 6: a step path that stays long while the best fitness stalls is shortened.
  if (generation >= 3)
  {
    // Flips the sign when smaller fitness is better, so that larger means better in the
    // comparisons below. Minimising with bests 5, 4 and then 6 compares -5, -4 and -6, and counts
    // as stalled.
    const double s = bestFitness < worstFitness ? -1.0 : 1.0;
    const double bNow = s * bestHistory[generation % 3];
    const double bPrev = s * bestHistory[(generation - 1) % 3];
    const double bPrev2 = s * bestHistory[(generation - 2) % 3];
    const bool stalled = bestFitness == worstFitness || (bPrev > bNow && bPrev2 > bNow);
    // The threshold falls as the dimension grows: 11.5 for n = 2, 6.5 for n = 8.
    if (stalled && P / dn > 1.5 + 10.0 * std::sqrt(2.0 / dn))
    {
      // Brings P down to n (1 + ln(P / n)). For n = 8 and P = 59.1 the logarithm is 2, so P
      // becomes 24.
      const double f = std::sqrt((1.0 + std::max(0.0, std::log(P / dn))) * dn / P);
      stepPath *= f;
      P *= f * f;
    }
  }

  // 7: covariance, rank one from p_c plus rank mu from the parents' steps.
  if (ccov != 0.0)
  {
    std::vector<double> steps(std::size_t(mu) * n);
    std::vector<double> rankMu(mu);
    for (unsigned k = 0; k < mu; ++k)
    {
      // Dividing by sigma squared is needed because the stored steps are raw differences from the
      // old mean. Summed over the normalised weights, these factors give ccov (1 - 1 / muCov),
      // which together with oneMinus and rankOne makes 1.
      rankMu[k] = ccov * (1.0 - 1.0 / muCov) * params.weights[k] / (sigma * sigma);
      for (unsigned i = 0; i < n; ++i)
        steps[std::size_t(k) * n + i] = (*parents[k])[i] - xold[i];
    }
    const double oneMinus = 1.0 - ccov;
    const double rankOne = ccov / muCov;
    // Nonzero only when hsig is 0. It returns to the covariance the variance that the covariance
    // path missed by leaving the step out.
    const double lostPath = (1.0 - hsig) * cc * (2.0 - cc);
    // Walks the packed lower triangle in storage order, so the loops must run row by row with c <=
    // r to stay in step with it.
    double* v = covariance.data.data();
    for (unsigned r = 0; r < n; ++r)
      for (unsigned c = 0; c <= r; ++c, ++v)
      {
        double sum = 0.0;
        for (unsigned k = 0; k < mu; ++k)
          sum += rankMu[k] * steps[std::size_t(k) * n + r] * steps[std::size_t(k) * n + c];
        *v = oneMinus * *v + rankOne * (covariancePath[r] * covariancePath[c] + lostPath * *v)
             + sum;
      }
  }

  // 8: step size.
  sigma *= std::exp((std::sqrt(P) / chiN - 1.0) / damping);

  // 9: an axis below its lower bound enlarges sigma, once.
  for (unsigned i = 0; i < n; ++i)
    if (sigma * std::sqrt(covariance(i, i)) < params.minimumStdevs[i])
    {
      // The break limits this to one enlargement however many axes are too short. With a damping
      // of 2 the factor is exp(0.55), about 1.73.
      sigma *= std::exp(1.0 / damping + 0.05);
      break;
    }

  // 10: flat fitness.
  if (bestFitness == worstFitness)
    sigma *= std::exp(1.0 / damping + 0.2);

  // 11: a principal axis too short to move the mean.
  for (unsigned i = 0; i < n; ++i)
  {
    // Tests a tenth of a standard deviation along column i of B. If adding it leaves every
    // coordinate unchanged in floating point, as 1 + 1e-17 == 1 does, sigma grows, and the
    // following axes are tested with the larger value.
    const double step = 0.1 * sigma * axisLengths[i];
    bool moves = false;
    for (unsigned j = 0; j < n && !moves; ++j)
      moves = mean[j] + step * B(j, i) != mean[j];
    if (!moves)
      sigma *= std::exp(1.0 / damping + 0.2);
  }

  // 12: a coordinate too short to move the mean.
  bool widened = false;
  for (unsigned j = 0; j < n; ++j)
    if (mean[j] + 0.2 * sigma * std::sqrt(covariance(j, j)) == mean[j])
    {
      covariance(j, j) *= 1.0 + ccov;
      // Sigma is raised once after the loop, so all coordinates are tested against the same sigma.
      widened = true;
    }
  if (widened)
    sigma *= std::exp(1.0 / damping + 0.05);

  // Advanced last, because the history slot, the path correction and the stall test above all need
  // the number of calls completed before this one.
  ++generation;
}

bool CMAStateImpl::updateEigenSystem(unsigned maxTries, unsigned maxIterations)
{
  const unsigned n = params.dimension;
  if (maxIterations == 0)
    maxIterations = 30 * n;
  // The solver counts in int.
  maxIterations = std::min(maxIterations, static_cast<unsigned>(std::numeric_limits<int>::max()));
  std::atomic<double>& lastGood = lastGoodMinimumEigenValue();
  bool solved = false;
  for (unsigned t = 0; t < maxTries; ++t)
  {
    const int used = eig(static_cast<int>(n), covariance, axisLengths, eigenvectors,
                         static_cast<int>(maxIterations));
    // The unsigned comparison also turns a negative return value into a huge one, which counts as
    // failure.
    solved = static_cast<unsigned>(used) < maxIterations;
    if (axisLengths.size() != n || eigenvectors.n != n
        || eigenvectors.data.size() != std::size_t(n) * n)
    {
      // sample and reestimate index d and B by the dimension: put them back
      // to it (zero, so the next reestimate refuses) before reporting.
      axisLengths.resize(n, 0.0);
      eigenvectors = square_matrix(n);
      throw std::runtime_error(std::string("[CMAState]: the eigen solver ")
                               + (solved ? "reported success" : "failed")
                               + " without sizing the eigenvalues and eigenvectors to "
                                 "dimension "
                               + text(n));
    }
    if (solved)
      break;
    // Adding a constant to the diagonal shifts every eigenvalue by it and keeps the eigenvectors.
    // The lifts accumulate: with a last good minimum of 1, three failures add 1 + 2.718 + 7.389 =
    // 11.107 in total.
    const double lift = std::exp(static_cast<double>(t)) * lastGood.load();
    for (unsigned i = 0; i < n; ++i)
      covariance(i, i) += lift;
  }
  if (!solved)
    return false;
  // Tested before the minimum is taken, so that a NaN or infinity never reaches the value shared
  // between states.
  for (unsigned i = 0; i < n; ++i)
    if (!std::isfinite(axisLengths[i]))
      throw std::runtime_error("[CMAState]: the eigen solver reported success with a "
                               "non-finite eigenvalue");

  double lo = axisLengths.min();
  const double hi = axisLengths.max();
  const double eps = std::ldexp(1.0, -52);
  if (lo < hi * eps)
  {
    // Raising the diagonal and the eigenvalues by the same amount keeps them consistent without
    // solving again. With eigenvalues -1 and 4 the raise is just over 1, leaving about 8.9e-16 and
    // 5.
    const double raise = hi * eps - lo;
    for (unsigned i = 0; i < n; ++i)
    {
      covariance(i, i) += raise;
      axisLengths[i] += raise;
    }
    lo = hi * eps;
  }
  // Stored before the roots are taken, since the lift is applied to variances. Up to here
  // axisLengths holds eigenvalues; sample() and reestimate() expect their roots.
  lastGood.store(lo);
  axisLengths = std::sqrt(axisLengths);
  return true;
}

// If the implementation's constructor throws, the new expression releases its memory and no handle
// comes into being.
CMAState::CMAState(const CMAParams& params, const std::vector<double>& initialMean,
                   double initialSigma)
  : pimpl(new CMAStateImpl(params, initialMean, initialSigma))
{
}

// A deep copy: the two states then evolve independently, apart from the shared minimum eigenvalue
// and the random generator.
CMAState::CMAState(const CMAState& other) : pimpl(new CMAStateImpl(*other.pimpl)) {}

// Copies into the existing implementation, so pimpl and references obtained from impl() stay
// valid, while the parameters and even the dimension may change.
CMAState& CMAState::operator=(const CMAState& other)
{
  *pimpl = *other.pimpl;
  return *this;
}

CMAState::~CMAState() { delete pimpl; }

void CMAState::sample(std::vector<double>& x) const { pimpl->sample(x); }

void CMAState::reestimate(const std::vector<const std::vector<double>*>& parents,
                          double bestFitness, double worstFitness)
{
  pimpl->reestimate(parents, bestFitness, worstFitness);
}

bool CMAState::updateEigenSystem(unsigned maxTries, unsigned maxIterations)
{
  return pimpl->updateEigenSystem(maxTries, maxIterations);
}
} // namespace vy
