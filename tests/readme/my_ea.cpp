// OneMax on 50 bits: a generational EA assembled by hand.
#include <iostream>

#include "evolution.h"

typedef vyVector<double, bool> Bits;  // fitness (larger is better), genes

struct CountOnes : vyEvalFunc<Bits> {
  void operator()(Bits& b) override {
    double ones = 0;
    for (bool bit : b) ones += bit;
    b.fitness(ones);
  }
};

struct RandomBits : vyInit<Bits> {
  void operator()(Bits& b) override {
    b.assign(50, false);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = vy::rng.flip();
    b.invalidate();
  }
};

// Two parents become two children: one-point crossover, then one bit
// flipped in each.
struct CrossAndFlip : vyGenOp<Bits> {
  void operator()(vyPopulator<Bits>& pop) override {
    std::size_t first = pop.position();
    *pop;  // the parent under the cursor (selected now if not there yet)
    ++pop;
    *pop;  // the next one: both are drawn, the offspring no longer grow
    Bits& a = pop.destination()[first];
    Bits& b = pop.destination()[first + 1];
    for (std::size_t i = 1 + vy::rng.random(a.size() - 1); i < a.size(); ++i) {
      bool t = a[i];
      a[i] = b[i];
      b[i] = t;
    }
    a[vy::rng.random(a.size())].flip();
    b[vy::rng.random(b.size())].flip();
    a.invalidate();
    b.invalidate();
  }
};

int main() {
  vy::rng.reseed(42);
  CountOnes eval;
  RandomBits init;
  CrossAndFlip op;
  vyPop<Bits> pop(20, init);

  vyGenContinue<Bits> stop(100);              // 100 generations
  vyDetTournamentSelect<Bits> select(3);      // picks the parents
  vyGeneralBreeder<Bits> breed(select, op);   // as many offspring as parents
  vyCommaReplacement<Bits> replace;           // the offspring replace the parents
  vyEasyEA<Bits> ea(stop, eval, breed, replace);
  ea(pop);

  pop.sort();
  std::cout << "best: " << pop[0] << std::endl;
  return 0;
}
