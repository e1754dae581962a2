// Best-improvement 2-opt: lqHC<TwoOpt> against a plain loop over the same
// distances, from the same random tours of generated uniform instances.
// Both must reach the same tour in the same number of passes; the figures
// are nanoseconds per move evaluated and their ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "localsearch.h"
#include "node.h"
#include "route_eval.h"
#include "route_init.h"
#include "two_opt.h"
#include "two_opt_incr_eval.h"
#include "two_opt_init.h"
#include "two_opt_next.h"
#include "vyRNG.h"

namespace
{
struct CountingInit : public TwoOptInit
{
  long passes = 0;
  void operator()(TwoOpt& m, const Route& r)
  {
    ++passes;
    TwoOptInit::operator()(m, r);
  }
};

// What one would write by hand: scan every pair, keep the first best, apply
// it while it shortens the tour.
long handClimb(std::vector<unsigned>& tour, int& fitness)
{
  const unsigned n = numNodes;
  long passes = 0;
  for (;;)
  {
    ++passes;
    int best = fitness;
    unsigned bi = 0, bj = 0;
    for (unsigned i = 0; i < n; ++i)
    {
      const unsigned b = tour[i == 0 ? n - 1 : i - 1];
      const unsigned s = tour[i];
      for (unsigned j = i; j < n; ++j)
      {
        const unsigned e = tour[j];
        const unsigned a = tour[j + 1 == n ? 0 : j + 1];
        int f = fitness;
        if (s != e && a != s)
          f += int(distance(b, s)) + int(distance(e, a)) - int(distance(b, e)) - int(distance(s, a));
        if (f > best)
        {
          best = f;
          bi = i;
          bj = j;
        }
      }
    }
    if (!(best > fitness))
      return passes;
    std::reverse(tour.begin() + bi, tour.begin() + bj + 1);
    fitness = best;
  }
}

double seconds(std::chrono::steady_clock::time_point from)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}
}  // namespace

int main()
{
  const unsigned sizes[] = {100, 500, 1000};
  const unsigned tours[] = {10, 2, 1};
  // The two climbs alternate and the fastest run of each counts, so that a
  // busy machine disturbs the ratio less.
  const int repeats[] = {5, 3, 3};
  bool allSame = true;
  std::printf("%8s %6s %8s %14s %14s %8s\n", "cities", "tours", "passes", "lqHC ns/move",
              "hand ns/move", "ratio");
  for (int k = 0; k < 3; ++k)
  {
    const unsigned n = sizes[k];
    std::mt19937 gen(n);
    std::uniform_real_distribution<double> u(0, 1000);
    std::vector<double> x(n), y(n);
    for (unsigned c = 0; c < n; ++c)
    {
      x[c] = u(gen);
      y[c] = u(gen);
    }
    setNodes(x, y);

    RouteInit init;
    RouteEval eval;
    vy::rng.reseed(n);
    std::vector<Route> starts(tours[k]);
    for (Route& r : starts)
    {
      init(r);
      eval(r);
    }

    CountingInit moveInit;
    TwoOptNext next;
    TwoOptIncrEval incr;
    lqBestImprSelect<TwoOpt> select;
    lqHC<TwoOpt> hc(moveInit, next, incr, select, eval);

    double framework = 1e300, hand = 1e300;
    long frameworkPasses = 0, handPasses = 0;
    for (int rep = 0; rep < repeats[k]; ++rep)
    {
      std::vector<Route> climbed(starts);
      moveInit.passes = 0;
      auto t0 = std::chrono::steady_clock::now();
      for (Route& r : climbed)
        hc(r);
      framework = std::min(framework, seconds(t0));
      frameworkPasses = moveInit.passes;

      std::vector<std::vector<unsigned>> handTours;
      std::vector<int> handFitness;
      for (const Route& r : starts)
      {
        handTours.push_back(r);
        handFitness.push_back(r.fitness());
      }
      handPasses = 0;
      t0 = std::chrono::steady_clock::now();
      for (std::size_t t = 0; t < handTours.size(); ++t)
        handPasses += handClimb(handTours[t], handFitness[t]);
      hand = std::min(hand, seconds(t0));

      for (std::size_t t = 0; t < climbed.size(); ++t)
        if (static_cast<const std::vector<unsigned>&>(climbed[t]) != handTours[t] ||
            climbed[t].fitness() != handFitness[t])
          allSame = false;
      if (frameworkPasses != handPasses)
        allSame = false;
    }
    const double moves = double(frameworkPasses) * n * (n + 1) / 2;
    std::printf("%8u %6u %8ld %14.2f %14.2f %8.2f\n", n, tours[k], frameworkPasses,
                framework * 1e9 / moves, hand * 1e9 / moves, framework / hand);
  }
  if (!allSame)
  {
    std::printf("MISMATCH: the two climbs did not reach the same tours in the same passes\n");
    return 1;
  }
  std::printf("both climbs reached the same tours in the same number of passes\n");
  return 0;
}
