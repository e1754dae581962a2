#ifndef SWARM_TEST_PSO_REFERENCE_H
#define SWARM_TEST_PSO_REFERENCE_H

#include <cstddef>
#include <vector>

#include "evolution.h"

// One swarm set-up, run two ways from the same seed: by vySyncEasyPSO with
// sequential evaluation, and by a hand-written loop on plain arrays that
// makes the same vy::rng draws, arithmetic, clamps, evaluations and best
// updates (neighbourhood by block index). The tests check that both end
// bit-identical; the benchmark times them.

typedef vyRealParticle<double> PsoParticle;
typedef double (*PsoObjective)(const double* x, unsigned dim);

inline double minusRosenbrock(const double* x, unsigned)
{
  return -((1 - x[0]) * (1 - x[0]) + 100 * (x[1] - x[0] * x[0]) * (x[1] - x[0] * x[0]));
}

inline double minusSphere(const double* x, unsigned dim)
{
  double s = 0;
  for (unsigned j = 0; j < dim; ++j)
    s += x[j] * x[j];
  return -s;
}

struct PsoSetup
{
  unsigned particles = 20;
  unsigned dim = 2;
  unsigned block = 6;
  double weight = 1, c1 = 0.5, c2 = 2;
  double pMin = -2, pMax = 2, vMin = -1, vMax = 1;
  PsoObjective objective = minusRosenbrock;
};

// What both runs are compared on: every particle's positions, velocities,
// best positions and both fitnesses.
struct PsoState
{
  std::vector<double> x, v, b, fit, bestFit;
  bool operator==(const PsoState& o) const
  {
    return x == o.x && v == o.v && b == o.b && fit == o.fit && bestFit == o.bestFit;
  }
};

class PsoObjectiveEval : public vyEvalFunc<PsoParticle>
{
public:
  explicit PsoObjectiveEval(PsoObjective f) : f(f) {}
  void operator()(PsoParticle& p) override { p.fitness(f(p.data(), static_cast<unsigned>(p.size()))); }

private:
  PsoObjective f;
};

// The library's swarm, built as the parallel example builds an island but
// with the sequential evaluator. Its positions are drawn at construction;
// run() initialises and runs the given number of generations.
class LibraryPso
{
public:
  LibraryPso(const PsoSetup& s, unsigned generations)
    : eval(s.objective), popEval(eval), posGen(s.pMin, s.pMax), posInit(s.dim, posGen), veloGen(s.vMin, s.vMax),
      veloInit(s.dim, veloGen), posBounds(s.dim, s.pMin, s.pMax), flight(posBounds), topology(s.block),
      veloBounds(s.dim, s.vMin, s.vMax), weight(s.weight), c1(s.c1), c2(s.c2),
      velocity(topology, weight, c1, c2, veloBounds), init(popEval, veloInit, bestInit, topology, swarm),
      gens(generations), pso(init, gens, popEval, velocity, flight)
  {
    swarm.append(s.particles, posInit);
  }

  void run() { pso(swarm); }

  PsoState state() const
  {
    PsoState st;
    for (const PsoParticle& p : swarm)
    {
      st.x.insert(st.x.end(), p.begin(), p.end());
      st.v.insert(st.v.end(), p.velocities.begin(), p.velocities.end());
      st.b.insert(st.b.end(), p.bestPositions.begin(), p.bestPositions.end());
      st.fit.push_back(p.fitness());
      st.bestFit.push_back(p.best());
    }
    return st;
  }

  vyPop<PsoParticle> swarm;

private:
  // Counts generations without printing a stop line.
  class Generations : public vyContinue<PsoParticle>
  {
  public:
    explicit Generations(unsigned n) : left(n) {}
    bool operator()(const vyPop<PsoParticle>&) override { return --left > 0; }

  private:
    unsigned left;
  };

  PsoObjectiveEval eval;
  vyPopLoopEval<PsoParticle> popEval;
  vyUniformGenerator<double> posGen;
  vyInitFixedLength<PsoParticle> posInit;
  vyUniformGenerator<double> veloGen;
  vyVelocityInitFixedLength<PsoParticle> veloInit;
  vyFirstIsBestInit<PsoParticle> bestInit;
  vyRealVectorBounds posBounds;
  vyStandardFlight<PsoParticle> flight;
  vyLinearTopology<PsoParticle> topology;
  vyRealVectorBounds veloBounds;
  double weight, c1, c2;
  vyStandardVelocity<PsoParticle> velocity;
  vyInitializer<PsoParticle> init;
  Generations gens;
  vySyncEasyPSO<PsoParticle> pso;
};

// The hand-written swarm: particle i's coordinates at [i * dim, (i+1) * dim).
class ReferencePso
{
public:
  explicit ReferencePso(const PsoSetup& s) : s(s), n(s.particles), d(s.dim)
  {
    blocks = n / s.block;
    x.resize(n * d);
    v.assign(n * d, 0.0);
    b.assign(n * d, 0.0);
    fit.assign(n, 0.0);
    bestFit.assign(n, 0.0);
    hoodX.assign(blocks * d, 0.0);
    hoodFit.assign(blocks, 0.0);
    for (double& xi : x)
      xi = s.pMin + vy::rng.uniform(s.pMax - s.pMin);
  }

  // Evaluation, velocities, first bests, then the blocks' first bests.
  void init()
  {
    for (unsigned i = 0; i < n; ++i)
      fit[i] = s.objective(&x[i * d], d);
    for (double& vi : v)
      vi = s.vMin + vy::rng.uniform(s.vMax - s.vMin);
    b = x;
    bestFit = fit;
    for (unsigned k = 0; k < blocks; ++k)
    {
      storeHood(k, k * s.block);
      for (unsigned j = k * s.block; j < (k + 1) * s.block; ++j)
        if (fit[j] > hoodFit[k])
          storeHood(k, j);
    }
    for (unsigned j = n; j-- > blocks * s.block;)
      if (fit[j] > hoodFit[blocks - 1])
        storeHood(blocks - 1, j);
  }

  void generation()
  {
    for (unsigned i = 0; i < n; ++i)
    {
      const double r1 = vy::rng.uniform() * s.c1;
      const double r2 = vy::rng.uniform() * s.c2;
      const double* g = &hoodX[hoodOf(i) * d];
      for (unsigned j = 0; j < d; ++j)
      {
        const std::size_t k = i * d + j;
        double vk = (s.weight * v[k] + r1 * (b[k] - x[k])) + r2 * (g[j] - x[k]);
        if (s.vMin > vk)
          vk = s.vMin;
        if (vk > s.vMax)
          vk = s.vMax;
        v[k] = vk;
      }
    }
    for (std::size_t k = 0; k < x.size(); ++k)
    {
      double xk = x[k] + v[k];
      if (s.pMin > xk)
        xk = s.pMin;
      if (xk > s.pMax)
        xk = s.pMax;
      x[k] = xk;
    }
    for (unsigned i = 0; i < n; ++i)
      fit[i] = s.objective(&x[i * d], d);
    for (unsigned i = 0; i < n; ++i)
    {
      if (fit[i] > bestFit[i])
      {
        bestFit[i] = fit[i];
        for (unsigned j = 0; j < d; ++j)
          b[i * d + j] = x[i * d + j];
      }
      const unsigned k = hoodOf(i);
      if (fit[i] > hoodFit[k])
        storeHood(k, i);
    }
  }

  void run(unsigned generations)
  {
    init();
    for (unsigned g = 0; g < generations; ++g)
      generation();
  }

  PsoState state() const { return PsoState{x, v, b, fit, bestFit}; }

private:
  unsigned hoodOf(unsigned i) const
  {
    const unsigned k = i / s.block;
    return k < blocks ? k : blocks - 1;
  }

  void storeHood(unsigned k, unsigned i)
  {
    for (unsigned j = 0; j < d; ++j)
      hoodX[k * d + j] = x[i * d + j];
    hoodFit[k] = fit[i];
  }

  PsoSetup s;
  unsigned n, d, blocks;
  std::vector<double> x, v, b, fit, bestFit, hoodX, hoodFit;
};

#endif
