/*
 * Supplies the pieces of a small evolutionary run: BitsInit makes random strings, OneMaxEval
 * scores them, the two operators vary them, and selection and replacement form the next
 * generation. The random choices are drawn from the shared vy::rng. makeBits stands apart from
 * this and builds populations with chosen fitness values for tests that need no real evaluation.
 */
#ifndef ENGINE_PROBLEM_H
#define ENGINE_PROBLEM_H

// A small bit-string problem (count the ones) with everything the loop needs,
// plus minimal selection and replacement so these tests stand on their own.

#include <string>
#include <vector>

#include "evolution.h"

typedef vyVector<double, int> Bits;

class OneMaxEval : public vyEvalFunc<Bits> {
 public:
  void operator()(Bits& b) override {
    ++calls;
    double s = 0;
    for (int g : b) s += g;
    b.fitness(s);
  }
  unsigned calls = 0;
};

class BitsInit : public vyInit<Bits> {
 public:
  explicit BitsInit(unsigned n) : n(n) {}
  void operator()(Bits& b) override {
    b.resize(n);
    for (int& g : b) g = vy::rng.flip(0.5) ? 1 : 0;
    // The genes are new, so a fitness left from earlier content no longer applies.
    b.invalidate();
  }
  unsigned n;
};

class BitFlip : public vyMonOp<Bits> {
 public:
  bool operator()(Bits& b) override {
    // b must not be empty, since there would be no index to draw. The fitness isn't touched here;
    // returning true reports the change.
    unsigned i = vy::rng.random(static_cast<uint32_t>(b.size()));
    b[i] = 1 - b[i];
    return true;
  }
};

class OnePointCross : public vyQuadOp<Bits> {
 public:
  bool operator()(Bits& a, Bits& b) override {
    // The cut lies between 1 and size - 1, so both children mix both parents: for 5 genes
    // random(4) gives 0 to 3 and the cut is 1 to 4. The strings need equal length and at least two
    // genes.
    unsigned cut = 1 + vy::rng.random(static_cast<uint32_t>(a.size() - 1));
    for (unsigned i = cut; i < a.size(); ++i) std::swap(a[i], b[i]);
    return true;
  }
};

// Binary tournament.
class Tournament : public vySelectOne<Bits> {
 public:
  const Bits& operator()(const vyPop<Bits>& pop) override {
    const Bits& a = pop[vy::rng.random(static_cast<uint32_t>(pop.size()))];
    const Bits& b = pop[vy::rng.random(static_cast<uint32_t>(pop.size()))];
    // The two draws may hit the same individual, and a tie gives a. The result refers into pop, so
    // it is valid only while pop is unchanged.
    return a < b ? b : a;
  }
};

// As many selected copies as there are parents.
class SelectAll : public vySelect<Bits> {
 public:
  explicit SelectAll(vySelectOne<Bits>& one) : one(one) {}
  void operator()(const vyPop<Bits>& src, vyPop<Bits>& dest) override {
    // Lets the selector prepare for this population before the first pick. src and dest must be
    // different objects, as dest is overwritten while src is still being read.
    one.setup(src);
    dest.resize(src.size());
    for (Bits& b : dest) b = one(src);
  }
  vySelectOne<Bits>& one;
};

class Generational : public vyReplacement<Bits> {
 public:
  // Exchanges contents without copying, so offspring holds the old parents afterwards.
  void operator()(vyPop<Bits>& parents, vyPop<Bits>& offspring) override { parents.swap(offspring); }
};

inline vyPop<Bits> makeBits(const std::vector<double>& fitnesses) {
  vyPop<Bits> pop;
  for (double f : fitnesses) {
    // Three zero genes whatever the fitness: the value is set by hand and doesn't match the count
    // of ones.
    Bits b(3, 0);
    b.fitness(f);
    pop.push_back(b);
  }
  return pop;
}

#endif
