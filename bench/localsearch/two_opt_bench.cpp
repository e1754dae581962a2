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
#include "two_opt_reference.h"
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

double seconds(std::chrono::steady_clock::time_point from)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}
}  // namespace

int main()
{
  const unsigned sizes[] = {100, 500, 1000};
  const unsigned tours[] = {10, 2, 1};
  // Each tour is climbed by both, alternately and in alternating order, many
  // times; each tour's fastest run of each climb counts. A shared machine
  // then disturbs the ratio far less than timing all tours at once.
  const int repeats[] = {51, 9, 5};
  bool allSame = true;
  std::printf("%8s %6s %8s %14s %14s %8s\n", "cities", "tours", "passes", "lqHC ns/move",
              "hand ns/move", "ratio");
  for (int k = 0; k < 3; ++k)
  {
    const unsigned n = sizes[k];
    uniformCities(n, n);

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

    std::vector<double> frameworkBest(starts.size(), 1e300), handBest(starts.size(), 1e300);
    long frameworkPasses = 0;
    for (int rep = 0; rep < repeats[k]; ++rep)
    {
      long repPasses = 0;
      for (std::size_t t = 0; t < starts.size(); ++t)
      {
        Route climbed(starts[t]);
        std::vector<unsigned> handTour(starts[t]);
        int handFitness = starts[t].fitness();
        long handPasses = 0;
        for (int turn = 0; turn < 2; ++turn)
        {
          const auto t0 = std::chrono::steady_clock::now();
          if ((turn == 0) == (rep % 2 == 0))
          {
            moveInit.passes = 0;
            hc(climbed);
            frameworkBest[t] = std::min(frameworkBest[t], seconds(t0));
          }
          else
          {
            handPasses = referenceClimb(handTour, handFitness);
            handBest[t] = std::min(handBest[t], seconds(t0));
          }
        }
        if (static_cast<const std::vector<unsigned>&>(climbed) != handTour ||
            climbed.fitness() != handFitness || moveInit.passes != handPasses)
          allSame = false;
        repPasses += moveInit.passes;
      }
      frameworkPasses = repPasses;
    }
    double framework = 0, hand = 0;
    for (std::size_t t = 0; t < starts.size(); ++t)
    {
      framework += frameworkBest[t];
      hand += handBest[t];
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
