// The CMA state with the stand-in solver: construction, sampling, the update
// against values computed here and against the plain-array reference, each
// safeguard of the update, copies, refusals, and whole runs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "cma_reference.h"
#include "cma_state_fixture.h"
#include "fixture.h"

namespace
{
// Serves as bad input and, in the safeguard cases, as the mark for "no enlargement expected".
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// Approximate expected length of an n-dimensional standard normal vector, about 1.881 for n = 4.
// The double parameter keeps the divisions from truncating when a caller passes an unsigned.
double chi(double n) { return std::sqrt(n) * (1 - 1 / (4 * n) + 1 / (21 * n * n)); }

// The tolerance is absolute for expected values up to 1 in size and relative above that. A size
// mismatch ends this helper before it can index past the shorter vector, but the calling test goes
// on.
void expectNearAll(const std::vector<double>& got, const std::vector<double>& expected, double tol)
{
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], expected[i], tol * std::max(1.0, std::fabs(expected[i]))) << i;
}
} // namespace

// Checks the starting state field by field, then redraws its samples by hand from a second
// generator at the same position.
TEST(CMAStateConstruction, DeviationsAreRescaledAndSamplesFollowThem)
{
  struct Case
  {
    const char* name;
    std::vector<double> init;
    std::vector<double> d;  // expected axis lengths
  };
  // The expected lengths have squares summing to n. Four deviations of 0.3 give a sum of 0.36 and
  // a factor of sqrt(4 / 0.36) = 3.33, hence 1 each; (1, 2) gives the factor sqrt(2 / 5).
  const std::vector<Case> cases = {
    {"n = 4 at 0.3: the identity", {0.3, 0.3, 0.3, 0.3}, {1, 1, 1, 1}},
    {"deviations (1, 2)", {1, 2}, {std::sqrt(2.0 / 5), 2 * std::sqrt(2.0 / 5)}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const unsigned n = static_cast<unsigned>(c.init.size());
    vy::CMAParams p = cmaParams(n);
    p.initStdevs = std::valarray<double>(c.init.data(), n);
    std::vector<double> mean;
    // Distinct means (1.5, 0.5, -0.5, -1.5 for n = 4), so that swapped coordinates would show.
    for (unsigned i = 0; i < n; ++i)
      mean.push_back(1.5 - i);
    const double sigma = 0.7;
    vy::CMAState state(p, mean, sigma);
    const vy::CMAStateImpl& s = state.impl();
    expectNearAll(values(s.axisLengths), c.d, 1e-15);
    for (unsigned i = 0; i < n; ++i)
      for (unsigned j = 0; j < n; ++j)
      {
        EXPECT_EQ(s.eigenvectors(i, j), i == j ? 1.0 : 0.0);
        EXPECT_NEAR(s.covariance(i, j), i == j ? c.d[i] * c.d[i] : 0.0, 1e-15);
      }
    EXPECT_EQ(values(s.stepPath), std::vector<double>(n, 0.0));
    EXPECT_EQ(values(s.covariancePath), std::vector<double>(n, 0.0));
    EXPECT_EQ(s.mean, mean);
    EXPECT_EQ(s.sigma, sigma);
    EXPECT_EQ(s.generation, 0u);
    EXPECT_EQ(s.bestHistory, std::vector<double>(3, 0.0));

    // Samples are m + sigma * d .* g, one normal per axis in axis order.
    vyRng ref(1);
    // Replaces the state ref was constructed with, so its own seed of 1 has no effect on the
    // draws.
    syncGenerator(77, ref);
    for (int k = 0; k < 3; ++k)
    {
      std::vector<double> x(1, 42.0);  // resized by sample
      state.sample(x);
      std::vector<double> expected(n);
      // With the identity as eigenvectors, coordinate i depends on normal i alone, so no sum over
      // axes is needed.
      for (unsigned i = 0; i < n; ++i)
        expected[i] = mean[i] + sigma * (c.d[i] * ref.normal());
      expectNearAll(x, expected, 1e-15);
    }
    // Equal next values show both generators at the same place, so sample took no draw beyond the
    // n per point that ref made.
    EXPECT_EQ(vy::rng.rand(), ref.rand()) << "draw counts differ";
  }
}

// Each case breaks one thing in an otherwise valid setup of dimension 4, and the constructor must
// refuse it with a message naming that thing.
TEST(CMAStateConstruction, BadInputIsRefused)
{
  struct Case
  {
    const char* name;
    // Receives the parameters, the mean and sigma by reference, and may change any of them before
    // the state is built.
    std::function<void(vy::CMAParams&, std::vector<double>&, double&)> damage;
    std::string text;
  };
  // Cases avoid tripping a second check where they can: "mu 0" also empties the weights, so the
  // count of weights still agrees with mu. Resizing a valarray resets its elements, which is why
  // the shortened initial deviations are refilled with 0.3. In "deviations too far apart", 1e300
  // is finite and positive by itself, but its square overflows to infinity, so no usable common
  // factor exists.
  const std::vector<Case> cases = {
    {"dimension 0", [](vy::CMAParams& p, std::vector<double>&, double&) { p = vy::CMAParams(); },
     "[CMAState]: the dimension must be at least 1"},
    {"mu 0", [](vy::CMAParams& p, std::vector<double>&, double&) { p.mu = 0; p.weights.resize(0); },
     "[CMAState]: mu must be at least 1"},
    {"weights for another mu", [](vy::CMAParams& p, std::vector<double>&, double&) { p.mu = 3; },
     "[CMAState]: the parameters hold 4 weights for a mu of 3"},
    {"short mean", [](vy::CMAParams&, std::vector<double>& m, double&) { m.pop_back(); },
     "[CMAState]: the initial mean holds 3 values for dimension 4"},
    {"long mean", [](vy::CMAParams&, std::vector<double>& m, double&) { m.push_back(0); },
     "[CMAState]: the initial mean holds 5 values for dimension 4"},
    {"short deviations", [](vy::CMAParams& p, std::vector<double>&, double&) { p.initStdevs.resize(3, 0.3); },
     "[CMAState]: the parameters hold 3 initial and 4 minimum deviations for dimension 4"},
    {"long minimum deviations", [](vy::CMAParams& p, std::vector<double>&, double&) { p.minimumStdevs.resize(5); },
     "[CMAState]: the parameters hold 4 initial and 5 minimum deviations for dimension 4"},
    {"zero deviation", [](vy::CMAParams& p, std::vector<double>&, double&) { p.initStdevs[2] = 0; },
     "[CMAState]: the initial deviation of axis 2 must be finite and positive, while a value of 0 was detected"},
    {"negative deviation", [](vy::CMAParams& p, std::vector<double>&, double&) { p.initStdevs[0] = -1; },
     "[CMAState]: the initial deviation of axis 0 must be finite and positive, while a value of -1 was detected"},
    {"NaN deviation", [](vy::CMAParams& p, std::vector<double>&, double&) { p.initStdevs[3] = NaN; },
     "[CMAState]: the initial deviation of axis 3 must be finite and positive, while a value of nan was detected"},
    {"deviations too far apart", [](vy::CMAParams& p, std::vector<double>&, double&) { p.initStdevs[0] = 1e300; },
     "[CMAState]: the initial deviations differ too much in scale to be rescaled (axis 0)"},
    {"infinite mean", [](vy::CMAParams&, std::vector<double>& m, double&) { m[1] = -Inf; },
     "[CMAState]: the initial mean must be finite, while a value of -inf was detected at axis 1"},
    {"zero sigma", [](vy::CMAParams&, std::vector<double>&, double& s) { s = 0; },
     "[CMAState]: the initial sigma must be finite and positive, while a value of 0 was detected"},
    {"infinite sigma", [](vy::CMAParams&, std::vector<double>&, double& s) { s = Inf; },
     "[CMAState]: the initial sigma must be finite and positive, while a value of inf was detected"},
    {"NaN sigma", [](vy::CMAParams&, std::vector<double>&, double& s) { s = NaN; },
     "[CMAState]: the initial sigma must be finite and positive, while a value of nan was detected"},
    {"NaN damping", [](vy::CMAParams& p, std::vector<double>&, double&) { p.damping = NaN; },
     "[CMAState]: the learning constants must be finite (damping and mu_eff positive)"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Rebuilt for each case, so that one case's damage does not carry over into the next.
    vy::CMAParams p = cmaParams(4);
    std::vector<double> mean(4, 0.0);
    double sigma = 1.0;
    c.damage(p, mean, sigma);
    expectThrowText<std::invalid_argument>([&] { vy::CMAState state(p, mean, sigma); }, c.text);
  }
}

// Two calls without a decomposition (B = I, d = 1), written out from the
// formulas: the first with h_sigma 0, the second over one completed call.
TEST(CMAStateUpdate, FirstTwoCallsMatchTheFormulas)
{
  const unsigned n = 4;
  const vy::CMAParams p = cmaParams(n, 100);
  // The points below are written out four per call, so a different default mu would make them the
  // wrong number of parents.
  ASSERT_EQ(p.mu, 4u);
  const std::vector<double> m0 = {0.5, -1, 2, 0};
  // Follows the state's step size by hand; each pass must use the old value until the covariance
  // is done.
  double sigma = 0.7;
  vy::CMAState state(p, m0, sigma);
  const std::vector<std::vector<std::vector<double>>> calls = {
    {{0.9, -0.8, 2.1, 0.3}, {0.2, -1.4, 1.5, 0.1}, {1.1, -0.2, 2.6, -0.5}, {0.4, -1.1, 1.9, 0.8}},
    {{0.7, -0.5, 2.2, 0.0}, {0.9, -0.9, 1.7, 0.4}, {0.3, -0.4, 2.3, 0.2}, {1.0, -1.2, 2.0, -0.1}},
  };
  // The rates come from the same parameters the state was given, so this test checks the update's
  // formulas and not the default constants.
  const double cs = p.stepPathRate, cc = p.covariancePathRate, ccov = p.covarianceRate;
  std::vector<double> m = m0, ps(n, 0), pc(n, 0);
  std::vector<std::vector<double>> V(n, std::vector<double>(n, 0));
  for (unsigned i = 0; i < n; ++i)
    V[i][i] = 1;
  for (unsigned g = 0; g < calls.size(); ++g)
  {
    SCOPED_TRACE("call " + std::to_string(g));
    const std::vector<std::vector<double>>& x = calls[g];
    // The covariance needs the mean from before the call, while m is overwritten in the next loop.
    const std::vector<double> xold = m;
    std::vector<double> bdz(n);
    for (unsigned i = 0; i < n; ++i)
    {
      m[i] = 0;
      for (unsigned k = 0; k < p.mu; ++k)
        m[i] += p.weights[k] * x[k][i];
      bdz[i] = std::sqrt(p.effectiveMu) * (m[i] - xold[i]) / sigma;
      ps[i] = (1 - cs) * ps[i] + std::sqrt(cs * (2 - cs)) * bdz[i];
    }
    double P = 0;
    for (double v : ps)
      P += v * v;
    // The first call takes 0 outright, since its normalisation would divide by sqrt(1 - 1). In the
    // second call the comparison's result converts to 0 or 1.
    const double h =
      g == 0 ? 0.0
             : (std::sqrt(P) / std::sqrt(1 - std::pow(1 - cs, 2.0 * g)) / chi(n) < 1.5 + 1 / (n - 0.5));
    if (g == 1)
    {
      EXPECT_EQ(h, 1.0);  // the case makes the second call's h_sigma 1
    }
    for (unsigned i = 0; i < n; ++i)
      pc[i] = (1 - cc) * pc[i] + h * std::sqrt(cc * (2 - cc)) * bdz[i];
    for (unsigned r = 0; r < n; ++r)
      for (unsigned c = 0; c <= r; ++c)
      {
        // The share of the mu parents, measured from the old mean and in units of the old sigma.
        // The other share, from the covariance path, is added below with the weight ccov /
        // covarianceMu.
        double rankMu = 0;
        for (unsigned k = 0; k < p.mu; ++k)
          rankMu += ccov * (1 - 1 / p.covarianceMu) * p.weights[k] * (x[k][r] - xold[r])
                    * (x[k][c] - xold[c]) / (sigma * sigma);
        // When h is 0 the path gets no new input, and the term with (1 - h) makes up for the
        // variance this leaves out by returning part of the old entry.
        V[r][c] = (1 - ccov) * V[r][c]
                  + ccov / p.covarianceMu * (pc[r] * pc[c] + (1 - h) * cc * (2 - cc) * V[r][c])
                  + rankMu;
      }
    // No enlargement follows, so the points and fitnesses must stay clear of the safeguards: best
    // is 1 and then 2 against a worst of 3, and two calls are too few for the stall check.
    sigma *= std::exp((std::sqrt(P) / chi(n) - 1) / p.damping);

    state.reestimate(pointers(x), 1.0 + g, 3.0);
    const vy::CMAStateImpl& s = state.impl();
    expectNearAll(s.mean, m, 1e-14);
    expectNearAll(values(s.stepPath), ps, 1e-14);
    expectNearAll(values(s.covariancePath), pc, 1e-14);
    for (unsigned r = 0; r < n; ++r)
      for (unsigned c = 0; c <= r; ++c)
        EXPECT_NEAR(s.covariance(r, c), V[r][c], 1e-14) << r << "," << c;
    EXPECT_NEAR(s.sigma, sigma, 1e-14 * sigma);
    EXPECT_EQ(s.generation, g + 1);
    // Slot g holds call g's best because fewer than three calls have gone before; later calls
    // would wrap around and overwrite.
    EXPECT_EQ(s.bestHistory[g], 1.0 + g);
    // No decomposition: B and d are untouched.
    EXPECT_EQ(values(s.axisLengths), std::vector<double>(n, 1.0));
  }
}

// Runs the state and the reference side by side on the same draws and parents, and compares them
// with exact equality. Since rounding counts too, regrouping a sum or product on one side alone
// can make this test fail although the formulas still agree.
TEST(CMAStateUpdate, RunsMatchThePlainArrayReference)
{
  struct Case
  {
    const char* name;
    unsigned n;
    double (*f)(const std::vector<double>&);
  };
  const std::vector<Case> cases = {{"sphere n=10", 10, sphere},
                                   {"ellipsoid n=10", 10, ellipsoid},
                                   {"ellipsoid n=30", 30, ellipsoid}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const vy::CMAParams p = cmaParams(c.n);
    const std::vector<double> m0(c.n, 1.0);
    vy::CMAState state(p, m0, 0.5);
    ReferenceCMA ref(p, m0.data(), 0.5);
    vyRng replay(1);
    for (unsigned g = 0; g < 150; ++g)
    {
      // The reference writes through a bare pointer, so its points need their n values beforehand;
      // the state's sample sizes its own.
      std::vector<std::vector<double>> xs(p.lambda), refXs(p.lambda, std::vector<double>(c.n));
      // Both sides draw from the one global generator. It is set to 1000 + g here and wound back
      // to the same place before the reference samples, so each gets identical normals.
      syncGenerator(1000 + g, replay);
      for (auto& x : xs)
        state.sample(x);
      syncGenerator(1000 + g, replay);
      for (auto& x : refXs)
        ref.sample(x.data());
      // Stops at the first generation that differs, before the difference can spread into the
      // later comparisons.
      ASSERT_EQ(xs, refXs) << "generation " << g;
      std::vector<unsigned> order(p.lambda);
      std::iota(order.begin(), order.end(), 0u);
      std::vector<double> fs;
      for (auto& x : xs)
        fs.push_back(c.f(x));
      // Stable, so points of equal fitness stay in sampling order and the choice of parents is
      // reproducible.
      std::stable_sort(order.begin(), order.end(), [&](unsigned a, unsigned b) { return fs[a] < fs[b]; });
      std::vector<const std::vector<double>*> parents;
      std::vector<const double*> refParents;
      for (unsigned k = 0; k < p.mu; ++k)
      {
        // Both lists point into xs, so the two updates read the very same numbers; xs must outlive
        // both calls.
        parents.push_back(&xs[order[k]]);
        refParents.push_back(xs[order[k]].data());
      }
      state.reestimate(parents, fs[order.front()], fs[order.back()]);
      ref.reestimate(refParents.data(), fs[order.front()], fs[order.back()]);
      // One try with the default limit of 30 n iterations: 300 for n = 10 and 900 for n = 30. As
      // that single try has to succeed, the last good minimum, which the two sides keep
      // separately, never gets to influence a compared matrix.
      ASSERT_TRUE(state.updateEigenSystem(1, 0));
      ASSERT_TRUE(ref.decompose(1, 0));
      const vy::CMAStateImpl& s = state.impl();
      ASSERT_EQ(s.mean, ref.mean) << "generation " << g;
      ASSERT_EQ(s.sigma, ref.sigma) << "generation " << g;
      ASSERT_EQ(s.covariance.data, ref.V.data) << "generation " << g;
      ASSERT_EQ(s.eigenvectors.data, ref.B.data) << "generation " << g;
      ASSERT_EQ(values(s.axisLengths), values(ref.d)) << "generation " << g;
      ASSERT_EQ(values(s.stepPath), ref.ps) << "generation " << g;
      ASSERT_EQ(values(s.covariancePath), ref.pc) << "generation " << g;
    }
  }
}

// Twin states that differ in one input only: the step size of the second is
// the first's times the factor of the one safeguard the difference reaches.
TEST(CMAStateSafeguards, MinimumDeviationAndFlatFitnessEnlargeSigma)
{
  const unsigned n = 4;
  const std::vector<std::vector<double>> x = {
    {0.1, 0.2, 0.0, -0.1}, {0.0, -0.2, 0.1, 0.1}, {0.2, 0.1, -0.1, 0.0}, {-0.1, 0.0, 0.2, 0.1}};
  struct Case
  {
    const char* name;
    std::vector<double> minStdevs;
    double best, worst;
    double extraExponent;  // beyond 1/damping: 0.05 bound, 0.2 flat, NaN none
  };
  // In the first case all four axes are below their bound, yet a single factor is expected. A
  // bound of 0 cannot be undercut, which leaves axis 2 alone to trigger the second case and equal
  // fitnesses alone to trigger the last.
  const std::vector<Case> cases = {
    {"every axis below its bound: one bump", {1e6, 1e6, 1e6, 1e6}, 1, 2, 0.05},
    {"one axis below its bound", {0, 0, 1e6, 0}, 1, 2, 0.05},
    {"bounds not reached", {1e-6, 1e-6, 1e-6, 1e-6}, 1, 2, NaN},
    {"flat fitness", {0, 0, 0, 0}, 2, 2, 0.2},
  };
  const vy::CMAParams plain = cmaParams(n);
  // The common yardstick: the same points with default bounds and a best that differs from the
  // worst, so its sigma should carry the plain path update.
  vy::CMAState base(plain, std::vector<double>(n, 0.0), 0.5);
  base.reestimate(pointers(x), 1, 2);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    vy::CMAParams p = plain;
    p.minimumStdevs = std::valarray<double>(c.minStdevs.data(), n);
    vy::CMAState twin(p, std::vector<double>(n, 0.0), 0.5);
    twin.reestimate(pointers(x), c.best, c.worst);
    // The enlargement is exp(1 / damping + extra); isnan is needed for the mark because NaN does
    // not compare equal to itself.
    const double factor = std::isnan(c.extraExponent) ? 1.0 : std::exp(1 / p.damping + c.extraExponent);
    EXPECT_NEAR(twin.impl().sigma, base.impl().sigma * factor, 1e-15 * twin.impl().sigma);
    // These safeguards act on sigma after the path and the covariance are finished, so both must
    // match bit for bit.
    EXPECT_EQ(twin.impl().covariance.data, base.impl().covariance.data);
    EXPECT_EQ(values(twin.impl().stepPath), values(base.impl().stepPath));
  }
}

TEST(CMAStateSafeguards, StalledFitnessShortensALongStepPath)
{
  // Minimising (best below worst): best fitnesses that worsen every
  // generation stall; improving ones do not. Parents far out along one
  // direction keep the step path long.
  const unsigned n = 2;
  const vy::CMAParams p = cmaParams(n);
  // One best fitness per call; flat makes the fourth call's worst equal its best, and stalls says
  // whether that call should shorten the path.
  struct Twin
  {
    const char* name;
    std::vector<double> bests;
    bool flat;
    bool stalls;
  };
  // The fourth best is compared with the two before it, and both must be better for a stall. In
  // the third run 2.5 is worse than 2 but better than 3, so nothing happens; the 1 from the first
  // call is already out of the window. The last run improves throughout and stalls only because
  // best equals worst.
  const std::vector<Twin> twins = {
    {"improving", {4, 3, 2, 1}, false, false},
    {"worsening", {1, 2, 3, 4}, false, true},
    {"worse than one earlier only", {1, 3, 2, 2.5}, false, false},
    {"flat at the fourth call", {4, 3, 2, 1}, true, true},
  };
  std::vector<vy::CMAState> states;
  for (std::size_t t = 0; t < twins.size(); ++t)
    states.emplace_back(p, std::vector<double>(n, 0.0), 1.0);
  std::vector<double> P(twins.size());
  for (unsigned g = 0; g < 4; ++g)
  {
    // A reference into state 0, which the calls below change. The points and s are therefore fixed
    // before the inner loop starts, and all twins get the same parents.
    const vy::CMAStateImpl& first = states[0].impl();
    const double s = first.sigma;
    std::vector<std::vector<double>> x;
    // Points about 100 sigma away, in nearly the same direction in each call, so that the path
    // clears the length threshold. The terms in k merely keep the parents distinct.
    for (unsigned k = 0; k < p.mu; ++k)
      x.push_back({first.mean[0] + s * (100 + k), first.mean[1] + s * (50 - 3.0 * k)});
    for (std::size_t t = 0; t < twins.size(); ++t)
    {
      const double best = twins[t].bests[g];
      // A worst above the best marks minimisation; the flat twin differs in the fourth call alone.
      const double worst = g == 3 && twins[t].flat ? best : best + 10;
      states[t].reestimate(pointers(x), best, worst);
    }
    if (g < 3)  // nothing happens before the fourth call
    {
      for (std::size_t t = 1; t < twins.size(); ++t)
        ASSERT_EQ(values(states[t].impl().stepPath), values(first.stepPath)) << twins[t].name;
    }
  }
  // The improving twin's path is not shortened, so it supplies the length from which the expected
  // factor is worked out.
  const std::vector<double> free = values(states[0].impl().stepPath);
  const double P0 = free[0] * free[0] + free[1] * free[1];
  // Makes sure the length condition holds, which for n = 2 means P0 / n above 1.5 + 10 = 11.5.
  // Without it the stalling twins would not be shortened, and the test could not tell the cases
  // apart.
  ASSERT_GT(P0 / n, 1.5 + 10 * std::sqrt(2.0 / n));
  // Brings the squared length down to n (1 + ln(P0 / n)), so a very long path is cut hard but
  // still ends longer than sqrt(n).
  const double f = std::sqrt((1 + std::max(0.0, std::log(P0 / n))) * n / P0);
  for (std::size_t t = 0; t < twins.size(); ++t)
  {
    SCOPED_TRACE(twins[t].name);
    std::vector<double> expected = free;
    if (twins[t].stalls)
      for (double& v : expected)
        v *= f;
    expectNearAll(values(states[t].impl().stepPath), expected, 1e-14);
  }
}

TEST(CMAStateSafeguards, AxesAndCoordinatesTooShortToMoveTheMean)
{
  // A coordinate of 1e20 has a spacing of 16384: steps of sigma ~ 1 cannot
  // move it, along principal axis 0 (B = I) nor along coordinate 0. The
  // parents equal the mean there (equal weights sum exactly), so everything
  // else matches a twin whose coordinate 0 is 0.
  const unsigned n = 3;
  vy::CMAParams p = cmaParams(n);
  // Two weights of 0.5 give 0.5 * 1e20 + 0.5 * 1e20 = 1e20 without rounding. The remaining
  // constants keep their defaults for mu = 3, which does no harm as both twins share them.
  p.mu = 2;
  p.weights.resize(2);
  p.weights = 0.5;
  auto run = [&](double big) {
    vy::CMAState s(p, {big, 0.0, 0.0}, 1.0);
    // The parents differ from the mean in coordinates 1 and 2 only, so both twins get the same
    // paths and the same sigma before the safeguards.
    const std::vector<std::vector<double>> x = {{big, 0.3, -0.2}, {big, -0.1, 0.4}};
    s.reestimate(pointers(x), 1, 2);
    return s;
  };
  const vy::CMAState small = run(0.0), huge = run(1e20);
  const double d = p.damping;
  // Two separate enlargements multiply: 0.2 in the exponent for principal axis 0 and 0.05 for
  // coordinate 0.
  EXPECT_NEAR(huge.impl().sigma, small.impl().sigma * std::exp(1 / d + 0.2) * std::exp(1 / d + 0.05),
              1e-14 * huge.impl().sigma);
  // The coordinate safeguard also widens its own variance by 1 + covarianceRate; the other
  // diagonal entries must stay exactly equal.
  EXPECT_NEAR(huge.impl().covariance(0, 0), small.impl().covariance(0, 0) * (1 + p.covarianceRate), 1e-15);
  for (unsigned i = 1; i < n; ++i)
    EXPECT_EQ(huge.impl().covariance(i, i), small.impl().covariance(i, i));
}

// The parents are checked in full before anything is written, so a refused call must leave each
// member as it was, even when the bad point comes after good ones.
TEST(CMAStateUpdate, BadParentsAreRefusedAndLeaveTheState)
{
  const unsigned n = 3;
  const vy::CMAParams p = cmaParams(n);  // mu = 3
  vy::CMAState state(p, std::vector<double>(n, 0.0), 1.0);
  std::vector<std::vector<double>> good = {{0.1, 0.2, 0.3}, {0.0, 0.1, 0.2}, {-0.1, 0.0, 0.1}};
  // One valid update first, so that the paths, mean and generation have left their starting values
  // and a partial write or reset would be noticed.
  state.reestimate(pointers(good), 1, 2);
  const std::vector<double> shortPoint = {1, 2}, longPoint = {1, 2, 3, 4}, nanPoint = {0, NaN, 0},
                            infPoint = {Inf, 0, 0};
  struct Case
  {
    const char* name;
    std::vector<const std::vector<double>*> parents;
    std::string text;
  };
  // The pointers refer to the vectors above, which must outlive the loop. "Too many" repeats a
  // valid point, so its count is the one thing wrong with it.
  const std::vector<Case> cases = {
    {"too few", {&good[0], &good[1]}, "[CMAState]: reestimate needs 3 parents, got 2"},
    {"too many", {&good[0], &good[1], &good[2], &good[0]}, "[CMAState]: reestimate needs 3 parents, got 4"},
    {"none", {}, "[CMAState]: reestimate needs 3 parents, got 0"},
    {"null", {&good[0], nullptr, &good[2]}, "[CMAState]: parent 1 is null"},
    {"short point", {&good[0], &good[1], &shortPoint}, "[CMAState]: parent 2 holds 2 values for dimension 3"},
    {"long point", {&longPoint, &good[1], &good[2]}, "[CMAState]: parent 0 holds 4 values for dimension 3"},
    {"NaN", {&good[0], &nanPoint, &good[2]}, "[CMAState]: parent 1 holds a value that is not finite"},
    {"infinity", {&good[0], &good[1], &infPoint}, "[CMAState]: parent 2 holds a value that is not finite"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Taken anew for each case, so a change is pinned on the case that caused it.
    const vy::CMAState before(state);
    expectThrowText<std::invalid_argument>([&] { state.reestimate(c.parents, 1, 2); }, c.text);
    expectSameState(state.impl(), before.impl());
  }
}

TEST(CMAStateUpdate, OverflowedSigmaIsReportedNotSpread)
{
  const unsigned n = 2;
  const vy::CMAParams p = cmaParams(n);
  // Near the largest double, about 1.798e308, so a modest enlargement is enough to overflow.
  vy::CMAState state(p, {0.0, 0.0}, 1.7e308);
  const std::vector<std::vector<double>> atMean(p.mu, std::vector<double>(n, 0.0));
  // Flat fitness enlarges sigma past the largest double.
  state.reestimate(pointers(atMean), 1, 1);
  // With the parents at the mean the step path stays 0 and sigma first shrinks by exp(-1 /
  // damping). The flat-fitness factor exp(1 / damping + 0.2) cancels that and leaves exp(0.2) =
  // 1.22, so 1.7e308 would become about 2.08e308, which overflows.
  ASSERT_TRUE(std::isinf(state.impl().sigma));
  // The infinite sigma can still be compared exactly, as infinity equals itself; a NaN in any
  // member would make the comparison fail.
  const vy::CMAState before(state);
  expectThrowText<std::runtime_error>(
    [&] { state.reestimate(pointers(atMean), 1, 1); },
    "[CMAState]: sigma is inf, not finite and positive; the distribution has degenerated");
  expectSameState(state.impl(), before.impl());
}

// Copies must start equal, stay equal on equal draws, and share no storage, whether made by
// construction or by assignment.
TEST(CMAStateCopies, CopiesEvolveAlikeAndApart)
{
  const vy::CMAParams p = cmaParams(6);
  vy::CMAState a(p, std::vector<double>(6, 1.0), 0.5);
  vyRng replay(1);
  syncGenerator(5, replay);
  // A few generations first, so that the copy has to carry filled paths, rotated axes and a
  // wrapped fitness history, not just starting values.
  for (int g = 0; g < 5; ++g)
    generation(a, sphere);
  vy::CMAState b(a);
  expectSameState(b.impl(), a.impl());
  EXPECT_NE(&b.impl(), &a.impl());

  // The global generator is set to the same place before each of the two runs; otherwise b would
  // go on from where a stopped and the states would differ.
  syncGenerator(6, replay);
  generation(a, sphere);
  syncGenerator(6, replay);
  generation(b, sphere);
  expectSameState(b.impl(), a.impl());

  // Apart: different draws move one and not the other.
  const vy::CMAState aBefore(a);
  syncGenerator(7, replay);
  // Only b advances here, so a change in a would mean that the copy shares data with it.
  generation(b, sphere);
  EXPECT_NE(b.impl().mean, a.impl().mean);
  expectSameState(a.impl(), aBefore.impl());

  // Assignment copies into the implementation already there, whatever its
  // dimension was.
  vy::CMAState c(cmaParams(2), {0.0, 0.0}, 3.0);
  // Remembers the address, to show that assignment reuses the implementation while its dimension
  // goes from 2 to 6.
  const vy::CMAStateImpl* impl = &c.impl();
  c = a;
  EXPECT_EQ(&c.impl(), impl);
  EXPECT_EQ(c.impl().params.dimension, 6u);
  expectSameState(c.impl(), a.impl());
  // Self-assignment must keep the contents; clearing the target before copying would lose them.
  c = c;
  expectSameState(c.impl(), a.impl());
  syncGenerator(8, replay);
  // Advancing the assigned state must leave its source alone, as with the constructed copy.
  generation(c, sphere);
  expectSameState(a.impl(), aBefore.impl());
}

// Whole runs from the all-ones mean in dimension 10, with three seeds for each function, must get
// below 1e-12 within the limit. They judge the outcome only, so they can catch a poor search that
// the step-by-step comparisons would accept if the reference had the same flaw.
TEST(CMAStateRuns, SphereAndEllipsoidReachTheTarget)
{
  struct Case
  {
    const char* name;
    double (*f)(const std::vector<double>&);
    // The ellipsoid gets more generations because the covariance has to adapt to axes of very
    // different scale before progress is fast.
    unsigned limit;  // generations
  };
  const std::vector<Case> cases = {{"sphere", sphere, 300}, {"ellipsoid 1e6", ellipsoid, 1000}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    for (uint32_t seed : {1u, 2u, 3u})
    {
      vyRng replay(1);
      syncGenerator(seed, replay);
      vy::CMAState state(cmaParams(10), std::vector<double>(10, 1.0), 0.5);
      unsigned g = 0;
      // Starts from the fitness of the initial mean, which is 10 for the sphere, so the loop is
      // entered.
      double best = c.f(state.impl().mean);
      while (best >= 1e-12 && g < c.limit)
      {
        // Keeps the best value so far, since a generation's own best may be worse than an earlier
        // one.
        best = std::min(best, generation(state, c.f));
        ++g;
      }
      // Tests the value and not the count, so a run that reaches the target in the last allowed
      // generation still passes.
      EXPECT_LT(best, 1e-12) << "seed " << seed << " after " << g << " generations";
      RecordProperty(std::string(c.name) + "_seed_" + std::to_string(seed), int(g));
      std::printf("%s seed %u: %u generations\n", c.name, seed, g);
    }
  }
}
