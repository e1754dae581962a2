// Cost of one draw (the generator sits on every operator's inner path), of a
// contended draw, and of ordering a population through a pointer view.
#include <vector>

#include <benchmark/benchmark.h>

#include "evolution.h"

static void BM_Rand(benchmark::State& state)
{
  vyRng g(1);
  for (auto _ : state)
    benchmark::DoNotOptimize(g.rand());
}
BENCHMARK(BM_Rand);

static void BM_Uniform(benchmark::State& state)
{
  vyRng g(1);
  for (auto _ : state)
    benchmark::DoNotOptimize(g.uniform(1.0));
}
BENCHMARK(BM_Uniform);

static void BM_Normal(benchmark::State& state)
{
  vyRng g(1);
  for (auto _ : state)
    benchmark::DoNotOptimize(g.normal());
}
BENCHMARK(BM_Normal);

static vyRng shared(7);
static void BM_SharedRand(benchmark::State& state)
{
  for (auto _ : state)
    benchmark::DoNotOptimize(shared.rand());
}
BENCHMARK(BM_SharedRand)->Threads(1)->Threads(4);

namespace
{
typedef vyVector<double, double> Real;
struct RandomInit : vyInit<Real>
{
  vyRng g{3};
  void operator()(Real& r)
  {
    r.assign(10, 0.0);
    r.fitness(g.uniform(1.0));
  }
};
}

static void BM_PopSortView(benchmark::State& state)
{
  RandomInit init;
  vyPop<Real> pop(static_cast<unsigned>(state.range(0)), init);
  std::vector<const Real*> view;
  for (auto _ : state)
  {
    pop.sort(view);
    benchmark::DoNotOptimize(view.data());
  }
}
BENCHMARK(BM_PopSortView)->Arg(100)->Arg(10000);
