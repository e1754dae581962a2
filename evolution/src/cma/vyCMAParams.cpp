/*
 * Turns a problem dimension and a generation limit into the full set of CMA constants, which
 * parser options may override. defaults() fills every member first; the parser constructor then
 * reads options over those values, repairs lambda and mu, rebuilds the weights and runs
 * deriveConstants() again, because effectiveMu and the rates built on it follow from the final
 * weights. The per-axis deviations come last, written into arrays that defaults() has already
 * sized.
 */
#include "vyCMAParams.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "vyParser.h"

namespace
{
const char* const section = "CMA parameters";

// 4 + floor(3 ln n), the offspring count the strategy is tuned for.
unsigned defaultLambda(unsigned n)
{
  // The cast truncates, which equals the floor because the logarithm is not negative for n >= 1: n
  // = 10 gives 3 * 2.303 = 6.9, hence 4 + 6 = 10.
  return 4 + static_cast<unsigned>(3.0 * std::log(static_cast<double>(n)));
}

// Raw weights, left for deriveConstants() to normalise. Using mu + 1 keeps the last one above
// zero: mu = 3 gives about 1.386, 0.693 and 0.288.
std::valarray<double> logWeights(unsigned mu)
{
  std::valarray<double> w(mu);
  for (unsigned i = 0; i < mu; ++i)
    w[i] = std::log(mu + 1.0) - std::log(i + 1.0);
  return w;
}

// Every axis takes the list's last value, then axis i its i-th value; only
// the first n values count and an empty list changes nothing.
void fillAxes(std::valarray<double>& axes, const std::vector<double>& given)
{
  if (given.empty())
    return;
  // Assigning a scalar fills a valarray at its present size, so axes must already have n elements.
  // With n = 4, the list 1, 2 yields 1, 2, 2, 2.
  axes = given.back();
  for (std::size_t i = 0; i < given.size() && i < axes.size(); ++i)
    axes[i] = given[i];
}
} // namespace

namespace vy
{
CMAParams::CMAParams()
  : dimension(0), maxGen(0), lambda(0), mu(0), effectiveMu(0), covarianceMu(0), damping(0),
    stepPathRate(0), covariancePathRate(0), covarianceRate(0)
{
}

CMAParams::CMAParams(vyParser& parser, unsigned dim) : CMAParams()
{
  dimension = parser
                .createParam(dim, "dimensionality", "Dimensionality (N) of the problem", 'N',
                             section, dim == 0)
                .value();
  // Read as a signed int so that a negative limit can be refused instead of wrapping to a huge
  // unsigned count.
  const int gen = parser
                    .createParam(1000, "max-gen",
                                 "Maximum number of generations that the system will run "
                                 "(needed for damping)",
                                 'M', section)
                    .value();
  if (gen < 0)
    throw std::invalid_argument("[CMAParams]: max-gen must not be negative, while a value of "
                                + std::to_string(gen) + " was detected");
  maxGen = static_cast<unsigned>(gen);
  if (dimension == 0)
    return;
  const unsigned n = dimension;
  // Provides the lambda and mu that serve as option defaults below, and sizes the deviation arrays
  // for fillAxes().
  defaults(n, maxGen);

  lambda = parser.createParam(lambda, "lambda", "Number of offspring", 'l', section).value();
  if (lambda < 2)
  {
    lambda = defaultLambda(n);
    std::cerr << "Too small lambda specified, setting it to " << lambda << std::endl;
  }
  mu = parser.createParam(mu, "mu", "Population size", 'm', section).value();
  // The default mu belongs to the default lambda, not to the one given: for n = 10 it is 5, so a
  // lambda of 4 on its own ends here with mu = 2. Lambda is at least 2 by now, so the half is
  // never 0.
  if (mu >= lambda)
  {
    mu = lambda / 2;
    std::cerr << "Mu set larger/equal to lambda, setting it to " << mu << std::endl;
  }
  else if (mu == 0)
  {
    mu = lambda / 2;
    std::cerr << "Mu set to 0, setting it to " << mu << std::endl;
  }

  const int weighting =
    parser
      .createParam(0, "weighting",
                   "Weighting scheme (for 'selection'): 0 = logarithmic, 1 = equal, 2 = linear",
                   'w', section)
      .value();
  if (weighting == 1)
  {
    weights.resize(mu);
    for (unsigned i = 0; i < mu; ++i)
      weights[i] = mu - i;
  }
  else if (weighting == 2)
  {
    weights.resize(mu);
    weights = 1.0;
  }
  else
    weights = logWeights(mu);
  deriveConstants();

  fillAxes(minimumStdevs,
           parser
             .createParam(std::vector<double>(1, 0.0), "min-stdev",
                          "Array of minimum stdevs, last one will apply for all remaining axes", 0,
                          section)
             .value());
  fillAxes(initStdevs,
           parser
             .createParam(std::vector<double>(1, 0.3), "init-stdev",
                          "Array of initial stdevs, last one will apply for all remaining axes", 0,
                          section)
             .value());
}

void CMAParams::defaults(unsigned n, unsigned G)
{
  if (n == 0)
    throw std::invalid_argument("[CMAParams]: the dimension must be at least 1");
  dimension = n;
  maxGen = G;
  lambda = defaultLambda(n);
  mu = lambda / 2;
  weights = logWeights(mu);
  deriveConstants();
  minimumStdevs.resize(n);
  minimumStdevs = 0.0;
  initStdevs.resize(n);
  initStdevs = 0.3;
}

void CMAParams::deriveConstants()
{
  const double n = dimension;
  double sum = 0.0, squares = 0.0;
  for (double w : weights)
  {
    sum += w;
    squares += w * w;
  }
  // Scaling all weights leaves this ratio unchanged. Equal weights give mu; weights 2 and 1 give 9
  // / 5 = 1.8 and are then normalised to 2/3 and 1/3.
  effectiveMu = sum * sum / squares;
  weights /= sum;
  covarianceMu = effectiveMu;
  const double me = effectiveMu;
  stepPathRate = (me + 2.0) / (n + me + 3.0);
  covariancePathRate = 4.0 / (n + 4.0);
  // The first term is the rank-one share and the second the rank-mu share, which vanishes when
  // effectiveMu is 1.
  covarianceRate = (1.0 / me) * 2.0 / ((n + 1.4142) * (n + 1.4142))
                   + std::min(1.0, (2.0 * me - 1.0) / ((n + 2.0) * (n + 2.0) + me))
                       * (1.0 - 1.0 / me);
  // n / G in floating point: a limit of 0 gives -inf and so the factor 0.3.
  damping = std::max(0.3, 1.0 - n / static_cast<double>(maxGen))
              * (1.0 + 2.0 * std::max(0.0, std::sqrt((me - 1.0) / (n + 1.0)) - 1.0))
              / stepPathRate
            + 1.0;
}
} // namespace vy
