#ifndef TSP_TEST_TWO_OPT_REFERENCE_H
#define TSP_TEST_TWO_OPT_REFERENCE_H

#include <algorithm>
#include <random>
#include <vector>

#include "node.h"
#include "route.h"

// A plain best-improvement 2-opt climb written without the framework: the
// first move of greatest fitness in lexicographic order, applied while it is
// strictly better. Returns the number of passes. The tests check the climber
// against it and the benchmark times it; kept out of line, as the climber's
// pass is, so that its code does not change with the caller around it.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
inline long referenceClimb(std::vector<unsigned>& tour, int& fitness)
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

// Uniform cities in a 1000 x 1000 square, the same for a given seed.
inline void uniformCities(unsigned n, unsigned seed)
{
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(0, 1000);
  std::vector<double> x(n), y(n);
  for (unsigned k = 0; k < n; ++k)
  {
    x[k] = u(gen);
    y[k] = u(gen);
  }
  setNodes(x, y);
}

#endif
