#ifndef ONEMAX_PROBLEM_H
#define ONEMAX_PROBLEM_H

// The OneMax problem of the tests and of the builders' benchmark: the number
// of ones as fitness, random bits, and a variation operator of two parents.

#include <cstdint>
#include <utility>

#include "vyEvalFunc.h"
#include "vyGenOp.h"
#include "vyInit.h"
#include "vyOneMax.h"
#include "vyPopulator.h"
#include "utils/vyRNG.h"

template <class Indi>
class OneMaxEval : public vyEvalFunc<Indi>
{
public:
  void operator()(Indi& indi) override
  {
    double ones = 0;
    for (bool b : indi.bits)
      ones += b ? 1 : 0;
    indi.fitness(ones);
  }
};

// `size` bits, each a fair coin (one draw per bit, in order).
template <class Indi>
class OneMaxInit : public vyInit<Indi>
{
public:
  explicit OneMaxInit(unsigned size = 100) : size(size) {}
  void operator()(Indi& indi) override
  {
    indi.bits.resize(size);
    for (unsigned i = 0; i < size; ++i)
      indi.bits[i] = vy::rng.flip(0.5);
    indi.invalidate();
  }

private:
  unsigned size;
};

// One-point crossover of the parent under the cursor and the next one, then
// one bit flipped in each child; both children invalidated. Draws, in order:
// the two parents (through the populator), the cut in [1, n), the bit of the
// first child, the bit of the second. Needs parents of the same length >= 2.
template <class Indi>
class OneMaxCrossFlip : public vyGenOp<Indi>
{
public:
  void operator()(vyPopulator<Indi>& pop) override
  {
    const std::size_t first = pop.position();
    *pop;
    ++pop;
    *pop;
    // Both parents are drawn: the destination no longer grows.
    Indi& a = pop.destination()[first];
    Indi& b = pop.destination()[first + 1];
    const std::uint32_t n = static_cast<std::uint32_t>(a.bits.size());
    const std::uint32_t cut = 1 + vy::rng.random(n - 1);
    for (std::uint32_t i = cut; i < n; ++i)
    {
      const bool t = a.bits[i];
      a.bits[i] = b.bits[i];
      b.bits[i] = t;
    }
    a.bits[vy::rng.random(n)].flip();
    b.bits[vy::rng.random(n)].flip();
    a.invalidate();
    b.invalidate();
  }
  std::string className() const override { return "OneMaxCrossFlip"; }
};

#endif
