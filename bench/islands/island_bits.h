// A bit-string genome and its OneMax parts, shared by the islands benchmark
// and the migration tests.
#ifndef VY_BENCH_ISLAND_BITS_H
#define VY_BENCH_ISLAND_BITS_H

#include <cstddef>

#include "vyEvalFunc.h"
#include "vyInit.h"
#include "vyMonOp.h"
#include "vyQuadOp.h"
#include "vyRNG.h"
#include "vyVector.h"

typedef vyVector<double, bool> Bits;

inline unsigned ones(const Bits& b) {
  unsigned n = 0;
  for (bool bit : b)
    n += bit ? 1 : 0;
  return n;
}

// Counts its calls, valid individuals included.
struct OneMaxEval : vyEvalFunc<Bits> {
  unsigned long calls = 0;
  void operator()(Bits& b) override {
    ++calls;
    b.fitness(ones(b));
  }
};

// `bits` fair coin flips; one draw per bit.
struct RandomBits : vyInit<Bits> {
  explicit RandomBits(unsigned bits) : bits(bits) {}
  void operator()(Bits& b) override {
    b.resize(bits);
    for (std::size_t i = 0; i < bits; ++i)
      b[i] = vy::rng.flip(0.5);
    b.invalidate();
  }
  unsigned bits;
};

// One draw: the cut, 1 to size - 1; the tails are swapped. Both parents
// have the same size, of at least 2.
struct OnePointCrossover : vyQuadOp<Bits> {
  bool operator()(Bits& a, Bits& b) override {
    const unsigned n = static_cast<unsigned>(a.size());
    unsigned cut = 1 + vy::rng.random(n - 1);
    for (unsigned i = cut; i < n; ++i) {
      bool t = a[i];
      a[i] = b[i];
      b[i] = t;
    }
    return true;
  }
};

// Each bit flips with its own probability, one draw per bit.
struct BitFlip : vyMonOp<Bits> {
  explicit BitFlip(double p) : rate(p) {}
  bool operator()(Bits& b) override {
    bool changed = false;
    for (std::size_t i = 0; i < b.size(); ++i)
      if (vy::rng.flip(rate)) {
        b[i] = !b[i];
        changed = true;
      }
    return changed;
  }
  double rate;
};

#endif
