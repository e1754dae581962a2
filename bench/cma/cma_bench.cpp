// One CMA-ES generation (lambda samples from vy::rng, evaluation and
// ordering, reestimate, a decomposition every generation) with vy::CMAState
// against the hand-written plain-array version the tests check it against
// (tests/cma/cma_reference.h): same formulas, solver and generator draws.
// Both runs must reach bit-identical means, step sizes and covariances in
// every generation before any ratio is printed; a mismatch exits non-zero.
// Figures: microseconds per generation, each part's best over the repeats.
// "--small" runs a few generations once, as the tests do.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "cma_reference.h"
#include "vyCMAParams.h"
#include "vyCMAState.h"
#include "vyRNG.h"

namespace
{
typedef std::chrono::steady_clock Clock;

// Seconds elapsed since t0. The steady clock never steps backwards, so a difference cannot be
// negative.
double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Parts comes last, so it counts the real parts and sizes every per-part array. A new part must go
// before it.
enum Part { Sample, Order, Reestimate, Decompose, Parts };
const char* const partNames[Parts] = {"sample", "order", "reestimate", "decompose"};

// Axis-weighted sum of squares to minimise, lowest at the origin with value 0.
struct Ellipsoid
{
  explicit Ellipsoid(unsigned n) : scale(n)
  {
    // Weights rise geometrically from 1 to 1e6. With n = 10 the exponent is i / 9, so the second
    // weight is about 4.64. n must be at least 2, since the exponent divides by n - 1.
    for (unsigned i = 0; i < n; ++i)
      scale[i] = std::pow(1e6, double(i) / (n - 1));
  }
  double operator()(const double* x) const
  {
    double s = 0;
    for (std::size_t i = 0; i < scale.size(); ++i)
      s += scale[i] * x[i] * x[i];
    return s;
  }
  std::vector<double> scale;
};

struct Times
{
  // Seconds, summed over the generations of one run.
  double t[Parts] = {0, 0, 0, 0};
};

struct Result
{
  Times framework, hand;
  bool same = true;
  double finalBest = 0;
};

// Steps both sides through the same generations and compares them after each one. The loop ends at
// the first difference, because later figures would time different work.
Result run(unsigned n, unsigned generations)
{
  vy::CMAParams p;
  p.defaults(n, 100000);
  const std::vector<double> m0(n, 1.0);
  vy::CMAState state(p, m0, 0.5);
  ReferenceCMA ref(p, m0.data(), 0.5);
  const Ellipsoid f(n);
  const unsigned lambda = p.lambda, mu = p.mu;

  // Allocated once, outside the timed sections. The framework side fills one vector per sample,
  // while the hand-written side uses row k of a flat array.
  std::vector<std::vector<double>> xs(lambda, std::vector<double>(n));
  std::vector<double> flat(std::size_t(lambda) * n), fs(lambda), refFs(lambda);
  std::vector<unsigned> order(lambda), refOrder(lambda);
  std::vector<const std::vector<double>*> parents(mu);
  std::vector<const double*> refParents(mu);
  Result r;
  for (unsigned g = 0; g < generations && r.same; ++g)
  {
    for (int turn = 0; turn < 2; ++turn)
    {
      // Restarted before each side, so both draw the same numbers within a generation. Adding g
      // gives every generation different draws.
      startGenerator(vy::rng, 4242 + g);
      // Alternates which side goes first. At g = 0 turn 0 is the framework's, at g = 1 turn 0 is
      // the hand-written side's, and each side still runs once per generation.
      if ((turn == 0) == (g % 2 == 0))
      {
        Clock::time_point t0 = Clock::now();
        for (unsigned k = 0; k < lambda; ++k)
          state.sample(xs[k]);
        r.framework.t[Sample] += since(t0);
        t0 = Clock::now();
        // Evaluation is charged to the order part, together with the sort and the choice of
        // parents.
        for (unsigned k = 0; k < lambda; ++k)
          fs[k] = f(xs[k].data());
        std::iota(order.begin(), order.end(), 0u);
        // Ascending, so the front is the best sample. Samples stay in place and only indices move.
        std::sort(order.begin(), order.end(), [&](unsigned a, unsigned b) { return fs[a] < fs[b]; });
        // The mu best, best first, as pointers into xs. They stay valid because xs is not resized,
        // and the next generation sets them again.
        for (unsigned k = 0; k < mu; ++k)
          parents[k] = &xs[order[k]];
        r.framework.t[Order] += since(t0);
        t0 = Clock::now();
        state.reestimate(parents, fs[order.front()], fs[order.back()]);
        r.framework.t[Reestimate] += since(t0);
        t0 = Clock::now();
        // A failed decomposition is recorded like a mismatch and ends the run after this
        // generation.
        if (!state.updateEigenSystem(1, 0))
          r.same = false;
        r.framework.t[Decompose] += since(t0);
      }
      else
      {
        Clock::time_point t0 = Clock::now();
        // The cast makes the row offset a std::size_t product, not an unsigned one.
        for (unsigned k = 0; k < lambda; ++k)
          ref.sample(&flat[std::size_t(k) * n]);
        r.hand.t[Sample] += since(t0);
        t0 = Clock::now();
        for (unsigned k = 0; k < lambda; ++k)
          refFs[k] = f(&flat[std::size_t(k) * n]);
        std::iota(refOrder.begin(), refOrder.end(), 0u);
        std::sort(refOrder.begin(), refOrder.end(),
                  [&](unsigned a, unsigned b) { return refFs[a] < refFs[b]; });
        for (unsigned k = 0; k < mu; ++k)
          refParents[k] = &flat[std::size_t(refOrder[k]) * n];
        r.hand.t[Order] += since(t0);
        t0 = Clock::now();
        ref.reestimate(refParents.data(), refFs[refOrder.front()], refFs[refOrder.back()]);
        r.hand.t[Reestimate] += since(t0);
        t0 = Clock::now();
        if (!ref.decompose(1, 0))
          r.same = false;
        r.hand.t[Decompose] += since(t0);
      }
    }
    // Untimed and exact, with no tolerance, since both sides should do the same arithmetic on the
    // same draws. A NaN fitness also counts as a difference, because NaN never equals itself.
    const vy::CMAStateImpl& s = state.impl();
    if (s.mean != ref.mean || s.sigma != ref.sigma || s.covariance.data != ref.V.data
        || s.eigenvectors.data != ref.B.data || fs != refFs)
      r.same = false;
    // Samples are compared row by row because the two sides store them differently.
    for (unsigned k = 0; k < lambda && r.same; ++k)
      r.same = std::equal(xs[k].begin(), xs[k].end(), flat.begin() + std::size_t(k) * n);
    r.finalBest = fs[order.front()];
  }
  return r;
}
} // namespace

int main(int argc, char** argv)
{
  const bool small = argc > 1 && std::strcmp(argv[1], "--small") == 0;
  struct Size
  {
    unsigned n, generations, repeats;
  };
  const std::vector<Size> sizes =
    small ? std::vector<Size>{{10, 20, 1}, {100, 2, 1}}
          : std::vector<Size>{{10, 500, 7}, {100, 60, 7}};
  bool allSame = true;
  std::printf("%5s %6s %11s %10s %10s %10s %10s %10s %8s %9s\n", "n", "gens", "side", "sample",
              "order", "reestimate", "decompose", "total", "ratio", "decomp %");
  for (const Size& size : sizes)
  {
    Times best[2];
    // Starts above any real time, so the first repeat always replaces it. Index 0 is the
    // framework, 1 the hand-written side.
    for (int side = 0; side < 2; ++side)
      for (int part = 0; part < Parts; ++part)
        best[side].t[part] = 1e300;
    double finalBest = 0;
    bool same = true;
    for (unsigned rep = 0; rep < size.repeats; ++rep)
    {
      // Every repeat starts from the same mean, step size and seeds, so repeats are meant to
      // differ only in timing.
      const Result r = run(size.n, size.generations);
      if (!r.same)
        same = allSame = false;
      finalBest = r.finalBest;
      // Each part keeps its own minimum, so the total below may combine parts from different
      // repeats.
      for (int part = 0; part < Parts; ++part)
      {
        best[0].t[part] = std::min(best[0].t[part], r.framework.t[part]);
        best[1].t[part] = std::min(best[1].t[part], r.hand.t[part]);
      }
    }
    double total[2] = {0, 0};
    for (int side = 0; side < 2; ++side)
      for (int part = 0; part < Parts; ++part)
        total[side] += best[side].t[part];
    // A ratio only for sides that computed the same generations.
    const std::string ratio =
      same ? std::to_string(total[0] / total[1]).substr(0, 5) : std::string("MISMATCH");
    for (int side = 0; side < 2; ++side)
    {
      // Turns seconds per run into microseconds per generation. With 500 generations the factor is
      // 2000, so 0.05 s prints as 100.
      const double us = 1e6 / size.generations;
      std::printf("%5u %6u %11s %10.2f %10.2f %10.2f %10.2f %10.2f %8s %8.1f%%\n", size.n,
                  size.generations, side == 0 ? "CMAState" : "hand", best[side].t[Sample] * us,
                  best[side].t[Order] * us, best[side].t[Reestimate] * us,
                  best[side].t[Decompose] * us, total[side] * us,
                  side == 0 ? ratio.c_str() : "",
                  100 * best[side].t[Decompose] / total[side]);
    }
    std::printf("      best fitness after the last generation: %g\n", finalBest);
  }
  if (!allSame)
  {
    std::printf("MISMATCH: the state and the hand-written generation did not compute the same\n");
    return 1;
  }
  std::printf("both computed bit-identical samples, means, step sizes and covariances\n");
  return 0;
}
