// Helpers for the CMA state's tests: parameters, a generator replay, runs of
// the whole loop and comparisons of two states' data.
#ifndef CMA_STATE_FIXTURE_H
#define CMA_STATE_FIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <sstream>
#include <valarray>
#include <vector>

#include "cma_reference.h"
#include "vyCMAParams.h"
#include "vyCMAState.h"
#include "vyRNG.h"

inline vy::CMAParams cmaParams(unsigned n, unsigned maxGen = 1000)
{
  vy::CMAParams p;
  p.defaults(n, maxGen);
  return p;
}

// vy::rng and `ref` at the start of the same sequence.
inline void syncGenerator(uint32_t seed, vyRng& ref)
{
  startGenerator(vy::rng, seed);
  startGenerator(ref, seed);
}

inline std::vector<const std::vector<double>*> pointers(const std::vector<std::vector<double>>& xs)
{
  std::vector<const std::vector<double>*> out;
  for (const std::vector<double>& x : xs)
    out.push_back(&x);
  return out;
}

inline double sphere(const std::vector<double>& x)
{
  double s = 0;
  for (double v : x)
    s += v * v;
  return s;
}

// Axis scales from 1 to 1e6 in the squares: condition 1e6.
inline double ellipsoid(const std::vector<double>& x)
{
  double s = 0;
  const double n = static_cast<double>(x.size());
  for (std::size_t i = 0; i < x.size(); ++i)
    s += std::pow(1e6, i / (n - 1)) * x[i] * x[i];
  return s;
}

// One generation: lambda samples, ordered best first, reestimate with the
// mu best, decomposition. Returns the generation's best fitness.
inline double generation(vy::CMAState& state, const std::function<double(const std::vector<double>&)>& f)
{
  const vy::CMAParams& p = state.impl().params;
  std::vector<std::vector<double>> xs(p.lambda);
  std::vector<double> fs(p.lambda);
  for (unsigned k = 0; k < p.lambda; ++k)
  {
    state.sample(xs[k]);
    fs[k] = f(xs[k]);
  }
  std::vector<unsigned> order(p.lambda);
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](unsigned a, unsigned b) { return fs[a] < fs[b]; });
  std::vector<const std::vector<double>*> parents;
  for (unsigned k = 0; k < p.mu; ++k)
    parents.push_back(&xs[order[k]]);
  state.reestimate(parents, fs[order.front()], fs[order.back()]);
  EXPECT_TRUE(state.updateEigenSystem(1, 0));
  return fs[order.front()];
}

inline std::vector<double> values(const std::valarray<double>& v)
{
  return std::vector<double>(std::begin(v), std::end(v));
}

// Every member but the parameters, exactly.
inline void expectSameState(const vy::CMAStateImpl& a, const vy::CMAStateImpl& b)
{
  EXPECT_EQ(a.covariance.n, b.covariance.n);
  EXPECT_EQ(a.covariance.data, b.covariance.data);
  EXPECT_EQ(a.eigenvectors.n, b.eigenvectors.n);
  EXPECT_EQ(a.eigenvectors.data, b.eigenvectors.data);
  EXPECT_EQ(values(a.axisLengths), values(b.axisLengths));
  EXPECT_EQ(values(a.covariancePath), values(b.covariancePath));
  EXPECT_EQ(values(a.stepPath), values(b.stepPath));
  EXPECT_EQ(a.mean, b.mean);
  EXPECT_EQ(a.sigma, b.sigma);
  EXPECT_EQ(a.generation, b.generation);
  EXPECT_EQ(a.bestHistory, b.bestHistory);
}

#endif
