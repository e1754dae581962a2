// Cost of the generational engine on OneMax: 100 bits, population 100,
// deterministic tournament of 3, one-point crossover at 0.8, bit-flip
// mutation at 1/100 per bit, generational (comma) replacement, 100
// generations. The evaluation is trivial, so the figures are the engine's
// own cost (selection, breeding, copying, replacement) plus the operators'
// draws.
#include <cmath>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "vyCommaReplacement.h"
#include "vyContinue.h"
#include "vyDetTournamentSelect.h"
#include "vyEasyEA.h"
#include "vyEvalFunc.h"
#include "vyEvalFuncCounter.h"
#include "vyMonOp.h"
#include "vyPop.h"
#include "vyQuadOp.h"
#include "vyRNG.h"
#include "vySGATransform.h"
#include "vySelectMany.h"
#include "vyVector.h"

namespace {

const unsigned kBits = 100;
const unsigned kPopSize = 100;
const unsigned kGenerations = 100;

// One bit per byte: cheap to read and flip, and copies stay one allocation.
typedef vyVector<double, std::uint8_t> Bits;

class OneMaxEval : public vyEvalFunc<Bits>
{
public:
  void operator()(Bits& b) override
  {
    unsigned ones = 0;
    for (std::uint8_t bit : b)
      ones += bit;
    b.fitness(ones);
  }
};

class RandomBits : public vyInit<Bits>
{
public:
  void operator()(Bits& b) override
  {
    b.resize(kBits);
    for (std::uint8_t& bit : b)
      bit = vy::rng.flip(0.5) ? 1 : 0;
    b.invalidate();
  }
};

class OnePointCrossover : public vyQuadOp<Bits>
{
public:
  bool operator()(Bits& a, Bits& b) override
  {
    unsigned cut = 1 + vy::rng.random(kBits - 1);
    for (unsigned i = cut; i < kBits; ++i)
      std::swap(a[i], b[i]);
    return true;
  }
};

// Each bit flips with its own probability, one draw per bit.
class BitFlip : public vyMonOp<Bits>
{
public:
  explicit BitFlip(double p) : rate(p) {}
  bool operator()(Bits& b) override
  {
    bool changed = false;
    for (std::uint8_t& bit : b)
      if (vy::rng.flip(rate))
      {
        bit ^= 1;
        changed = true;
      }
    return changed;
  }

private:
  double rate;
};

// The same mutation drawing the distance to the next flipped bit instead of
// one draw per bit: the flips have the same distribution, at about two draws
// per individual. It shows how much of the first figure is the operator's
// own draws rather than the engine.
class BitFlipByGaps : public vyMonOp<Bits>
{
public:
  explicit BitFlipByGaps(double p) : logKeep(std::log1p(-p)) {}
  bool operator()(Bits& b) override
  {
    bool changed = false;
    for (double pos = gap(); pos < b.size(); pos += 1 + gap())
    {
      b[static_cast<std::size_t>(pos)] ^= 1;
      changed = true;
    }
    return changed;
  }

private:
  // Bits kept before the next flip (geometric).
  double gap() { return std::floor(std::log1p(-vy::rng.uniform(1.0)) / logKeep); }
  double logKeep;
};

// Counts generations without printing, so the figures are not mixed with
// stop messages.
class Generations : public vyContinue<Bits>
{
public:
  explicit Generations(unsigned n) : left(n) {}
  bool operator()(const vyPop<Bits>&) override { return --left > 0; }

private:
  unsigned left;
};

template <class Mutation>
void BM_OneMaxEasyEA(benchmark::State& state)
{
  vy::rng.reseed(42);
  OneMaxEval oneMax;
  RandomBits init;
  OnePointCrossover crossover;
  Mutation mutation(1.0 / kBits);
  vyDetTournamentSelect<Bits> tournament(3);
  vySelectMany<Bits> select(tournament, 1.0, true);
  vySGATransform<Bits> transform(crossover, 0.8, mutation, 1.0);
  vyCommaReplacement<Bits> replace;

  std::uint64_t evaluations = 0, generations = 0;
  for (auto _ : state)
  {
    state.PauseTiming();
    vyPop<Bits> pop(kPopSize, init);
    vyEvalFuncCounter<Bits> counter(oneMax, "Eval. ");
    Generations cont(kGenerations);
    vyEasyEA<Bits> ea(cont, counter, select, transform, replace);
    state.ResumeTiming();

    ea(pop);

    benchmark::DoNotOptimize(pop.data());
    evaluations += counter.value();
    generations += kGenerations;
  }
  state.counters["evals/s"] = benchmark::Counter(static_cast<double>(evaluations), benchmark::Counter::kIsRate);
  state.counters["s/gen"] = benchmark::Counter(static_cast<double>(generations),
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["evals/gen"] = static_cast<double>(evaluations) / static_cast<double>(generations);
}
BENCHMARK_TEMPLATE(BM_OneMaxEasyEA, BitFlip)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_OneMaxEasyEA, BitFlipByGaps)->Unit(benchmark::kMillisecond);

// One draw of the global generator as the mutation makes it (lock, step,
// temper, compare), uncontended: the floor under the first figure.
void BM_GlobalRngFlip(benchmark::State& state)
{
  vy::rng.reseed(42);
  for (auto _ : state)
    benchmark::DoNotOptimize(vy::rng.flip(0.01));
  state.counters["draws/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GlobalRngFlip);

}  // namespace
