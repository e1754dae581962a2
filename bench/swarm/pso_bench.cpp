// vySyncEasyPSO with sequential evaluation against a hand-written loop on
// plain arrays making the same draws, arithmetic, clamps, evaluations and
// best updates (tests/swarm/pso_reference.h). From one seed both must end
// bit-identical, checked before any figure is printed. Figures: nanoseconds
// per particle update (time per generation / swarm size), the fastest of
// alternating runs on the core the program starts on, and their ratio; the
// share of a generation spent finding particles' neighbourhoods (two linear
// membership searches per particle, timed apart), and the ratio without it.
//
// usage: swarm_pso_bench [--small]   (--small: a few short runs, for CTest)
#include <sched.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "evolution.h"
#include "pso_reference.h"

namespace {

double seconds(std::chrono::steady_clock::time_point from)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

struct Case
{
  const char* name;
  PsoSetup setup;
  unsigned generations;
  double target; // 0: none
};

PsoSetup setupOf(unsigned n, unsigned d, PsoObjective f)
{
  PsoSetup s;
  s.particles = n;
  s.dim = d;
  s.block = 6;
  s.objective = f;
  s.weight = 0.7;
  s.c1 = 1.5;
  s.c2 = 1.5;
  return s;
}

// Seconds spent in the membership searches of one generation: each particle's
// neighbourhood is looked up once by the velocity and once by the update.
double searchSeconds(const PsoSetup& s, int repeats)
{
  vyPop<PsoParticle> swarm;
  for (unsigned i = 0; i < s.particles; ++i)
  {
    PsoParticle p(s.dim);
    p.fitness(-double(i));
    swarm.push_back(p);
  }
  vyLinearTopology<PsoParticle> topology(s.block);
  topology.setup(swarm);
  double best = 1e300;
  volatile double sink = 0;
  for (int r = 0; r < repeats; ++r)
  {
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < 100; ++k)
      for (unsigned i = 0; i < s.particles; ++i)
        sink = sink + topology.best(i).fitness();
    best = std::min(best, seconds(t0) / 100);
  }
  return 2 * best;
}

} // namespace

int main(int argc, char** argv)
{
  const bool small = argc > 1 && std::strcmp(argv[1], "--small") == 0;
  // One core for the whole run: the one the program starts on.
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  sched_setaffinity(0, sizeof one, &one);

  const Case cases[] = {
    {"20 x 2-D -Rosenbrock", setupOf(20, 2, minusRosenbrock), 4000, 1.3},
    {"20 x 10-D sphere", setupOf(20, 10, minusSphere), 2000, 1.3},
    {"200 x 10-D sphere", setupOf(200, 10, minusSphere), 200, 0},
  };
  const int repeats = small ? 1 : 15;
  bool same = true, onTarget = true;
  std::printf("%-22s %6s %14s %14s %7s %8s %12s\n", "swarm", "gens", "PSO ns/update", "hand ns/update", "ratio",
              "search", "ratio-search");
  for (const Case& c : cases)
  {
    const unsigned gens = small ? 5 : c.generations;
    double lib = 1e300, hand = 1e300;
    for (int r = 0; r < repeats; ++r)
    {
      PsoState libState, handState;
      for (int side = 0; side < 2; ++side)
      {
        const bool libraryFirst = r % 2 == 0;
        const bool runLibrary = (side == 0) == libraryFirst;
        vy::rng.reseed(1234 + r);
        if (runLibrary)
        {
          LibraryPso pso(c.setup, gens);
          const auto t0 = std::chrono::steady_clock::now();
          pso.run();
          lib = std::min(lib, seconds(t0));
          libState = pso.state();
        }
        else
        {
          ReferencePso ref(c.setup);
          const auto t0 = std::chrono::steady_clock::now();
          ref.run(gens);
          hand = std::min(hand, seconds(t0));
          handState = ref.state();
        }
      }
      if (!(libState == handState))
      {
        std::printf("MISMATCH: %s, run %d: the swarm and the hand loop ended in different states\n", c.name, r);
        same = false;
      }
    }
    if (!same)
      continue;
    const double perUpdate = 1e9 / (double(gens) * c.setup.particles);
    const double ratio = lib / hand;
    // The membership searches' time per run, and the ratio without them.
    const double search = searchSeconds(c.setup, repeats) * gens;
    char share[32] = "";
    std::snprintf(share, sizeof share, "%.1f%%", 100 * search / lib);
    std::printf("%-22s %6u %14.1f %14.1f %7.2f %8s %12.2f%s\n", c.name, gens, lib * perUpdate, hand * perUpdate, ratio,
                share, (lib - search) / hand, c.target > 0 && ratio > c.target ? "  (above the 1.3 target)" : "");
    if (c.target > 0 && ratio > c.target)
      onTarget = false;
  }
  if (!same)
    return 1;
  // Timings of a small run mean nothing; only the results are checked then.
  return small || onTarget ? 0 : 3;
}
