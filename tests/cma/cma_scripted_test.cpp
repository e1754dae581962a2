// updateEigenSystem with a scripted solver linked in place of the library's:
// this file defines vy::eig, so the linker never takes the cma-eig one.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "cma_state_fixture.h"
#include "fixture.h"
#include "vyEig.h"

namespace
{
struct Call
{
  int n;
  std::vector<double> V;
  int limit;
};

// What the solver answers, call by call (the last entry repeats).
struct Script
{
  std::vector<int> returns;
  std::vector<std::vector<double>> eigenvalues;  // written into d when not empty
  std::vector<double> vectors;                   // B's entries, row-major; empty: identity
  bool sizesOutputs = true;
  std::vector<Call> calls;
};
Script script;

template <class T>
const T& pick(const std::vector<T>& v, std::size_t i)
{
  return v[std::min(i, v.size() - 1)];
}

// A fresh script, and a known shared minimum.
void resetScript(std::vector<int> returns, std::vector<std::vector<double>> eigenvalues = {},
                 double lastGood = 0.25)
{
  script = Script();
  script.returns = std::move(returns);
  script.eigenvalues = std::move(eigenvalues);
  vy::lastGoodMinimumEigenValue().store(lastGood);
}

std::vector<double> diagonal(const vy::lower_triangular_matrix& V)
{
  std::vector<double> d;
  for (unsigned i = 0; i < V.n; ++i)
    d.push_back(V(i, i));
  return d;
}

std::vector<double> diagonalOf(const std::vector<double>& lower, unsigned n)
{
  std::vector<double> d;
  for (unsigned i = 0; i < n; ++i)
    d.push_back(lower[i * (i + 1) / 2 + i]);
  return d;
}

const double eps = std::ldexp(1.0, -52);
} // namespace

namespace vy
{
int eig(int n, const lower_triangular_matrix& V, std::valarray<double>& d, square_matrix& B,
        int maxIterations)
{
  const std::size_t index = script.calls.size();
  script.calls.push_back({n, V.data, maxIterations});
  if (script.sizesOutputs)
  {
    d.resize(n);
    B = square_matrix(n);
    for (int i = 0; i < n; ++i)
      B(i, i) = 1.0;
    if (!script.vectors.empty())
      B.data = script.vectors;
  }
  if (!script.eigenvalues.empty())
  {
    const std::vector<double>& values = pick(script.eigenvalues, index);
    for (std::size_t k = 0; k < values.size() && k < d.size(); ++k)
      d[k] = values[k];
  }
  return pick(script.returns, index);
}
} // namespace vy

TEST(ScriptedEig, TriesAndIterationLimit)
{
  const unsigned n = 3;
  struct Case
  {
    const char* name;
    unsigned tries, limit;
    std::vector<int> returns;
    bool result;
    unsigned calls;
    int limitPassed;
  };
  const std::vector<Case> cases = {
    {"no tries: no call", 0, 50, {0}, false, 0, 0},
    {"limit 0 stands for 30 n", 1, 0, {3}, true, 1, 90},
    {"first try succeeds", 4, 50, {49}, true, 1, 50},
    {"returning the limit fails", 2, 50, {50, 7}, true, 2, 50},
    {"beyond the limit fails", 2, 50, {51, 7}, true, 2, 50},
    {"a negative return fails", 2, 50, {-1, 7}, true, 2, 50},
    {"every try fails", 3, 50, {50}, false, 3, 50},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    resetScript(c.returns, {{1.0, 2.0, 3.0}});
    vy::CMAState state(cmaParams(n), std::vector<double>(n, 0.0), 1.0);
    EXPECT_EQ(state.updateEigenSystem(c.tries, c.limit), c.result);
    ASSERT_EQ(script.calls.size(), c.calls);
    for (const Call& call : script.calls)
    {
      EXPECT_EQ(call.n, int(n));
      EXPECT_EQ(call.limit, c.limitPassed);
    }
  }
}

TEST(ScriptedEig, FailedAttemptsLiftTheDiagonalBySharedMinimumTimesExpT)
{
  const unsigned n = 2;
  const double L = 0.25;
  resetScript({40, 40, 40, 5}, {{9, 9}, {9, 9}, {9, 9}, {1.0, 4.0}}, L);
  vy::CMAParams p = cmaParams(n);
  p.initStdevs = {1.0, 2.0};  // V = diag(0.4, 1.6)
  vy::CMAState state(p, {0.0, 0.0}, 1.0);
  const std::vector<double> v0 = diagonal(state.impl().covariance);
  ASSERT_TRUE(state.updateEigenSystem(4, 40));
  ASSERT_EQ(script.calls.size(), 4u);
  double lift = 0;
  for (unsigned t = 0; t < 4; ++t)
  {
    SCOPED_TRACE("attempt " + std::to_string(t));
    const std::vector<double> seen = diagonalOf(script.calls[t].V, n);
    for (unsigned i = 0; i < n; ++i)
      EXPECT_NEAR(seen[i], v0[i] + lift, 1e-15);
    EXPECT_EQ(script.calls[t].V[1], 0.0);  // off the diagonal untouched
    lift += std::exp(double(t)) * L;
  }
  // Success: the roots, and the smallest eigenvalue becomes the shared one.
  EXPECT_EQ(values(state.impl().axisLengths), (std::vector<double>{1.0, 2.0}));
  EXPECT_EQ(vy::lastGoodMinimumEigenValue().load(), 1.0);
}

TEST(ScriptedEig, FailureKeepsTheLiftsAndWhatTheSolverLeft)
{
  const unsigned n = 2;
  resetScript({60}, {{7.0, -3.0}}, 0.5);
  vy::CMAState state(cmaParams(n), {0.0, 0.0}, 1.0);
  EXPECT_FALSE(state.updateEigenSystem(2, 60));
  const double lift = 0.5 + std::exp(1.0) * 0.5;
  EXPECT_NEAR(state.impl().covariance(0, 0), 1.0 + lift, 1e-15);
  EXPECT_NEAR(state.impl().covariance(1, 1), 1.0 + lift, 1e-15);
  EXPECT_EQ(values(state.impl().axisLengths), (std::vector<double>{7.0, -3.0}));
  EXPECT_EQ(vy::lastGoodMinimumEigenValue().load(), 0.5);
  // Such axis lengths are refused by the next update rather than used.
  const std::vector<std::vector<double>> x(state.impl().params.mu, std::vector<double>(n, 0.1));
  expectThrowText<std::runtime_error>(
    [&] { state.reestimate(pointers(x), 1, 2); },
    "[CMAState]: axis length 1 is -3, not finite and positive; decompose the covariance anew "
    "(updateEigenSystem) after a failure");
}

TEST(ScriptedEig, SmallestEigenvalueIsRaisedToTheConditioningBound)
{
  struct Case
  {
    const char* name;
    std::vector<double> eigenvalues;
    double raise;  // added to V's diagonal and to each eigenvalue
    double lastGood;
  };
  const std::vector<Case> cases = {
    {"eigenvalues (4, 0)", {4, 0}, 4 * eps, 4 * eps},
    {"negative smallest", {-1e-3, 2}, 2 * eps + 1e-3, 2 * eps},
    {"well conditioned: unchanged", {0.5, 3}, 0, 0.5},
    {"exactly at the bound", {1, eps}, 0, eps},
    {"just below the bound", {1, 0.75 * eps}, 0.25 * eps, eps},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    resetScript({1}, {c.eigenvalues});
    vy::CMAState state(cmaParams(2), {0.0, 0.0}, 1.0);
    ASSERT_TRUE(state.updateEigenSystem(1, 10));
    EXPECT_EQ(diagonal(state.impl().covariance), (std::vector<double>{1 + c.raise, 1 + c.raise}));
    for (unsigned k = 0; k < 2; ++k)
      EXPECT_EQ(state.impl().axisLengths[k], std::sqrt(c.eigenvalues[k] + c.raise)) << k;
    EXPECT_EQ(vy::lastGoodMinimumEigenValue().load(), c.lastGood);
  }
}

TEST(ScriptedEig, OneStatesMinimumLiftsAnothersDiagonal)
{
  resetScript({1}, {{0.125, 8}}, 1.0);
  vy::CMAState a(cmaParams(2), {0.0, 0.0}, 1.0), b(cmaParams(2), {0.0, 0.0}, 1.0);
  ASSERT_TRUE(a.updateEigenSystem(1, 10));
  script.returns = {10};
  EXPECT_FALSE(b.updateEigenSystem(1, 10));
  EXPECT_EQ(b.impl().covariance(0, 0), 1.125);
}

TEST(ScriptedEig, ContractBreachesBecomeErrors)
{
  resetScript({1});
  script.sizesOutputs = false;
  vy::CMAState state(cmaParams(3), std::vector<double>(3, 0.0), 1.0);
  {
    // The state's own d and B are sized already; shrink them through a
    // solver that resizes wrongly.
    script.sizesOutputs = true;
    script.vectors = {1};
    expectThrowText<std::runtime_error>(
      [&] { state.updateEigenSystem(1, 10); },
      "[CMAState]: the eigen solver reported success without sizing the eigenvalues and "
      "eigenvectors to dimension 3");
  }
  resetScript({1}, {{1, std::numeric_limits<double>::quiet_NaN(), 1}});
  vy::CMAState other(cmaParams(3), std::vector<double>(3, 0.0), 1.0);
  expectThrowText<std::runtime_error>(
    [&] { other.updateEigenSystem(1, 10); },
    "[CMAState]: the eigen solver reported success with a non-finite eigenvalue");
  EXPECT_EQ(vy::lastGoodMinimumEigenValue().load(), 0.25);
}

// A solver that sizes d or B wrongly, whether it reports success or failure,
// must not leave the state indexing past them: the refusal keeps d and B at
// the dimension, and the state is still safe to sample and to reestimate.
TEST(ScriptedEig, MisSizedOutputsLeaveAStateSafeToUse)
{
  struct Case
  {
    const char* name;
    int returns;
    std::vector<double> vectors;  // B's storage as the solver leaves it
    std::string text;
  };
  const std::vector<Case> cases = {
    {"success, B too small", 1, {1}, "[CMAState]: the eigen solver reported success without sizing "
                                     "the eigenvalues and eigenvectors to dimension 3"},
    {"failure, B too small", 10, {1}, "[CMAState]: the eigen solver failed without sizing "
                                      "the eigenvalues and eigenvectors to dimension 3"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    resetScript({c.returns}, {{1, 1, 1}});
    script.vectors = c.vectors;
    vy::CMAState state(cmaParams(3), std::vector<double>(3, 0.5), 1.0);
    expectThrowText<std::runtime_error>([&] { state.updateEigenSystem(2, 10); }, c.text);
    EXPECT_EQ(script.calls.size(), 1u);
    const vy::CMAStateImpl& s = state.impl();
    ASSERT_EQ(s.axisLengths.size(), 3u);
    ASSERT_EQ(s.eigenvectors.n, 3u);
    ASSERT_EQ(s.eigenvectors.data.size(), 9u);
    std::vector<double> x;
    state.sample(x);
    EXPECT_EQ(x.size(), 3u);
    const std::vector<std::vector<double>> parents(s.params.mu, std::vector<double>(3, 0.1));
    EXPECT_THROW(state.reestimate(pointers(parents), 1, 2), std::runtime_error);
  }
}

TEST(ScriptedEig, DegenerateCovarianceIsReportedByTheUpdate)
{
  resetScript({1}, {{0, 0}});
  vy::CMAState state(cmaParams(2), {0.0, 0.0}, 1.0);
  ASSERT_TRUE(state.updateEigenSystem(1, 10));
  const vy::CMAState before(state);
  const std::vector<std::vector<double>> x(state.impl().params.mu, std::vector<double>(2, 0.1));
  expectThrowText<std::runtime_error>(
    [&] { state.reestimate(pointers(x), 1, 2); },
    "[CMAState]: axis length 0 is 0, not finite and positive; decompose the covariance anew "
    "(updateEigenSystem) after a failure");
  expectSameState(state.impl(), before.impl());
}

// With B and d scripted, the two "too short to move the mean" safeguards can
// be reached one at a time. Twins differ only in a coordinate where the
// parents equal the mean (equal weights sum exactly), so nothing else in the
// update differs.
TEST(ScriptedEig, ShortAxisAndShortCoordinateEachEnlargeSigma)
{
  const double r = std::sqrt(0.5);
  struct Case
  {
    const char* name;
    std::vector<double> eigenvalues, vectors;
    double far;            // coordinate 0 of the far twin
    double extraExponent;  // the safeguard's factor beyond 1/damping
    bool widensV00;
  };
  const std::vector<Case> cases = {
    // d_0 = 2^-26 after conditioning: 0.1 sigma d_0 is below half the
    // spacing at 1e8, while 0.2 sigma sqrt(V00) is not.
    {"principal axis only", {1e-30, 1}, {1, 0, 0, 1}, 1e8, 0.2, false},
    // Rotated axes also move coordinate 1, so only coordinate 0 is stuck.
    {"coordinate only", {1, 1}, {r, -r, r, r}, 1e20, 0.05, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    vy::CMAParams p = cmaParams(2);
    p.mu = 2;
    p.weights.resize(2);
    p.weights = 0.5;
    auto run = [&](double x0) {
      resetScript({1}, {c.eigenvalues});
      script.vectors = c.vectors;
      vy::CMAState s(p, {x0, 0.25}, 1.0);
      EXPECT_TRUE(s.updateEigenSystem(1, 10));
      const std::vector<std::vector<double>> x = {{x0, 0.5}, {x0, 0.125}};
      s.reestimate(pointers(x), 1, 2);
      return s;
    };
    const vy::CMAState near = run(0.0), far = run(c.far);
    EXPECT_NEAR(far.impl().sigma, near.impl().sigma * std::exp(1 / p.damping + c.extraExponent),
                1e-14 * far.impl().sigma);
    EXPECT_EQ(far.impl().covariance(0, 0),
              c.widensV00 ? near.impl().covariance(0, 0) * (1 + p.covarianceRate)
                          : near.impl().covariance(0, 0));
    EXPECT_EQ(far.impl().covariance(1, 1), near.impl().covariance(1, 1));
  }
}
