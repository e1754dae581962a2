// A hand-written CMA-ES generation on plain arrays: the same formulas, the
// same step order, the same solver (vy::eig) and the same generator draws as
// vy::CMAState, written out loop by loop without the state's classes. The
// tests check the state against it generation by generation and the
// benchmark times both. Its last good minimum eigenvalue is its own.
#ifndef CMA_REFERENCE_H
#define CMA_REFERENCE_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <sstream>
#include <valarray>
#include <vector>

#include "vyCMAParams.h"
#include "vyEig.h"
#include "vyRNG.h"

// Puts `rng` at the start of the sequence of `seed`. Reseeding alone would
// leave a waiting normal deviate in place; copying a fresh generator's state
// in clears it, so two generators started this way draw the same normals.
inline void startGenerator(vyRng& rng, uint32_t seed)
{
  vyRng fresh(seed);
  std::ostringstream state;
  fresh.printOn(state);
  std::istringstream in(state.str());
  rng.readFrom(in);
}

// Keeps the distribution as a mean, a step size sigma and a shape matrix V with its eigenvectors B
// and axis lengths d. The constructor leaves B and d usable, so sampling can begin at once;
// reestimate changes V but not B or d, so decompose has to follow before the next samples reflect
// the update.
class ReferenceCMA
{
public:
  ReferenceCMA(const vy::CMAParams& p, const double* initialMean, double initialSigma)
    : n(p.dimension), mu(p.mu), w(p.weights.size()), minStdev(n), mean(n), pc(n, 0.0),
      ps(n, 0.0), sigma(initialSigma), V(n), B(n), d(n), z(n)
  {
    for (unsigned k = 0; k < mu; ++k)
      w[k] = p.weights[k];
    for (unsigned i = 0; i < n; ++i)
      minStdev[i] = p.minimumStdevs[i];
    muEff = p.effectiveMu;
    muCov = p.covarianceMu;
    cs = p.stepPathRate;
    cc = p.covariancePathRate;
    ccov = p.covarianceRate;
    damps = p.damping;
    double ss = 0.0;
    for (unsigned i = 0; i < n; ++i)
      ss += p.initStdevs[i] * p.initStdevs[i];
    for (unsigned i = 0; i < n; ++i)
    {
      mean[i] = initialMean[i];
      B.data[i * n + i] = 1.0;
      // Rescales the deviations so their squares sum to n, leaving the overall size to sigma. For
      // (1, 2), ss is 5, d becomes (0.632, 1.265) and V's diagonal (0.4, 1.6).
      d[i] = p.initStdevs[i] * std::sqrt(n / ss);
      V.data[i * (i + 1) / 2 + i] = d[i] * d[i];
    }
  }

  void sample(double* x) const
  {
    // Draws the n normals in axis order before any is used; z is mutable scratch, so this const
    // method still writes to the object.
    for (unsigned i = 0; i < n; ++i)
      z[i] = d[i] * vy::rng.normal();
    const double* b = B.data.data();
    for (unsigned i = 0; i < n; ++i)
    {
      double s = 0.0;
      for (unsigned j = 0; j < n; ++j)
        s += b[i * n + j] * z[j];
      x[i] = mean[i] + sigma * s;
    }
  }

  // parents: mu pointers to n values, best first.
  void reestimate(const double* const* x, double best, double worst)
  {
    // n as a double, so that 1 / (4 n) and 2 / n below are not integer divisions.
    const double dn = n;
    const double* b = B.data.data();
    double* v = V.data.data();
    hist[gen % 3] = best;
    std::vector<double> xold(mean);
    std::vector<double> bdz(n), y(n);
    const double rm = std::sqrt(muEff);
    for (unsigned i = 0; i < n; ++i)
    {
      double m = 0.0;
      for (unsigned k = 0; k < mu; ++k)
        m += w[k] * x[k][i];
      mean[i] = m;
      bdz[i] = rm * (m - xold[i]) / sigma;
    }
    // Multiplies the mean's shift by B, 1/d and B's transpose in turn, which undoes the shape the
    // samples were drawn with. B and d must still be those of sampling, with no d of zero.
    for (unsigned i = 0; i < n; ++i)
    {
      double s = 0.0;
      for (unsigned j = 0; j < n; ++j)
        s += b[j * n + i] * bdz[j];
      y[i] = s / d[i];
    }
    const double fs = std::sqrt(cs * (2.0 - cs));
    for (unsigned j = 0; j < n; ++j)
    {
      double s = 0.0;
      for (unsigned k = 0; k < n; ++k)
        s += b[j * n + k] * y[k];
      ps[j] = (1.0 - cs) * ps[j] + fs * s;
    }
    double P = 0.0;
    for (unsigned i = 0; i < n; ++i)
      P += ps[i] * ps[i];
    const double chi = std::sqrt(dn) * (1.0 - 1.0 / (4.0 * dn) + 1.0 / (21.0 * dn * dn));
    // h stays 0 in the first call, where 1 - (1 - cs)^0 is 0 and the test would divide by zero.
    double h = 0.0;
    if (gen > 0)
      h = std::sqrt(P) / std::sqrt(1.0 - std::pow(1.0 - cs, 2.0 * gen)) / chi
              < 1.5 + 1.0 / (dn - 0.5)
            ? 1.0
            : 0.0;
    const double fc = h * std::sqrt(cc * (2.0 - cc));
    for (unsigned i = 0; i < n; ++i)
      pc[i] = (1.0 - cc) * pc[i] + fc * bdz[i];
    if (gen >= 3)
    {
      // The sign makes larger mean better in both directions, so b1 > b0 and b2 > b0 say that both
      // previous calls had a better best than this one.
      const double s = best < worst ? -1.0 : 1.0;
      const double b0 = s * hist[gen % 3], b1 = s * hist[(gen - 1) % 3],
                   b2 = s * hist[(gen - 2) % 3];
      if ((best == worst || (b1 > b0 && b2 > b0)) && P / dn > 1.5 + 10.0 * std::sqrt(2.0 / dn))
      {
        const double f = std::sqrt((1.0 + std::max(0.0, std::log(P / dn))) * dn / P);
        for (unsigned i = 0; i < n; ++i)
          ps[i] *= f;
        // P must follow the shortened path because the sigma update reads it. With n = 2 and P =
        // 40 it drops to 2 (1 + ln 20), about 8.
        P *= f * f;
      }
    }
    if (ccov != 0.0)
    {
      std::vector<double> a(mu), dx(std::size_t(mu) * n);
      for (unsigned k = 0; k < mu; ++k)
      {
        // Divides by the sigma the parents were drawn with, so sigma may change only after this
        // block.
        a[k] = ccov * (1.0 - 1.0 / muCov) * w[k] / (sigma * sigma);
        for (unsigned i = 0; i < n; ++i)
          dx[k * n + i] = x[k][i] - xold[i];
      }
      const double keep = 1.0 - ccov, one = ccov / muCov, lost = (1.0 - h) * cc * (2.0 - cc);
      std::size_t e = 0;
      // e walks the packed lower triangle row by row; entry (r, c) lies at r (r + 1) / 2 + c.
      for (unsigned r = 0; r < n; ++r)
        for (unsigned c = 0; c <= r; ++c, ++e)
        {
          double s = 0.0;
          for (unsigned k = 0; k < mu; ++k)
            s += a[k] * dx[k * n + r] * dx[k * n + c];
          v[e] = keep * v[e] + one * (pc[r] * pc[c] + lost * v[e]) + s;
        }
    }
    sigma *= std::exp((std::sqrt(P) / chi - 1.0) / damps);
    for (unsigned i = 0; i < n; ++i)
      if (sigma * std::sqrt(v[i * (i + 1) / 2 + i]) < minStdev[i])
      {
        sigma *= std::exp(1.0 / damps + 0.05);
        // One bump however many axes are below their bound.
        break;
      }
    if (best == worst)
      sigma *= std::exp(1.0 / damps + 0.2);
    for (unsigned i = 0; i < n; ++i)
    {
      const double step = 0.1 * sigma * d[i];
      bool moves = false;
      for (unsigned j = 0; j < n && !moves; ++j)
        moves = mean[j] + step * b[j * n + i] != mean[j];
      if (!moves)
        sigma *= std::exp(1.0 / damps + 0.2);
    }
    bool widened = false;
    for (unsigned j = 0; j < n; ++j)
      if (mean[j] + 0.2 * sigma * std::sqrt(v[j * (j + 1) / 2 + j]) == mean[j])
      {
        v[j * (j + 1) / 2 + j] *= 1.0 + ccov;
        widened = true;
      }
    if (widened)
      sigma *= std::exp(1.0 / damps + 0.05);
    ++gen;
  }

  bool decompose(unsigned tries, unsigned iterations)
  {
    if (iterations == 0)
      iterations = 30 * n;
    for (unsigned t = 0;; ++t)
    {
      if (t == tries)
        return false;
      // The cast turns a negative return into a huge count, so it fails like reaching the limit.
      if (static_cast<unsigned>(vy::eig(int(n), V, d, B, int(iterations))) < iterations)
        break;
      // The lifts add up in V over the tries and stay there when decompose returns false.
      for (unsigned i = 0; i < n; ++i)
        V.data[i * (i + 1) / 2 + i] += std::exp(double(t)) * lastGood;
    }
    double lo = d[0], hi = d[0];
    for (unsigned i = 1; i < n; ++i)
    {
      lo = std::min(lo, d[i]);
      hi = std::max(hi, d[i]);
    }
    const double eps = std::ldexp(1.0, -52);
    if (lo < hi * eps)
    {
      // Adding a constant to V's diagonal shifts each eigenvalue by it and keeps the eigenvectors,
      // so B remains valid.
      for (unsigned i = 0; i < n; ++i)
      {
        V.data[i * (i + 1) / 2 + i] += hi * eps - lo;
        d[i] += hi * eps - lo;
      }
      lo = hi * eps;
    }
    lastGood = lo;
    // Until here d holds eigenvalues; lastGood is therefore taken before the roots.
    for (unsigned i = 0; i < n; ++i)
      d[i] = std::sqrt(d[i]);
    return true;
  }

  unsigned n, mu;
  std::vector<double> w, minStdev, mean, pc, ps;
  double muEff, muCov, cs, cc, ccov, damps, sigma;
  unsigned gen = 0;
  double hist[3] = {0, 0, 0};
  double lastGood = 1.0;
  vy::lower_triangular_matrix V;
  vy::square_matrix B;
  std::valarray<double> d;
  mutable std::vector<double> z;
};

#endif
