// OneMax on 50 bits through the command-line builders: the program brings
// the evaluation, the initialiser and the variation operator.
#include <iostream>

#include "make_onemax.h"
#include "vyOutputStatus.h"
#include "vyRNG.h"

// vyOneMaxMax is vyOneMax<double>: a fitness to maximise, and its genes in
// the member bits, a std::vector<bool>.
struct MyEval : vyEvalFunc<vyOneMaxMax> {
  void operator()(vyOneMaxMax& b) override {
    double ones = 0;
    for (bool bit : b.bits) ones += bit;
    b.fitness(ones);
  }
};

struct MyInit : vyInit<vyOneMaxMax> {
  void operator()(vyOneMaxMax& b) override {
    b.bits.resize(50);
    for (std::size_t i = 0; i < b.bits.size(); ++i) b.bits[i] = vy::rng.flip();
    b.invalidate();
  }
};

// One parent becomes one child: one bit flipped.
struct MyOperator : vyGenOp<vyOneMaxMax> {
  void operator()(vyPopulator<vyOneMaxMax>& pop) override {
    vyOneMaxMax& child = *pop;  // a copy of a parent, selected now
    child.bits[vy::rng.random(child.bits.size())].flip();
    child.invalidate();
  }
};

int main(int argc, char** argv) {
  try {
    vyParser parser(argc, argv, "My OneMax");
    vyState state;                                  // owns what the builders make
    MyEval eval;
    vyEvalFuncCounter<vyOneMaxMax> counter(eval);   // counts evaluations
    MyInit init;
    MyOperator op;

    vyPop<vyOneMaxMax>& pop = make_pop(parser, state, init);
    vyContinue<vyOneMaxMax>& stop = make_continue(parser, state, counter);
    vyCheckPoint<vyOneMaxMax>& checkpoint = make_checkpoint(parser, state, counter, stop);
    vyAlgo<vyOneMaxMax>& algo = make_algo_scalar(parser, state, counter, checkpoint, op);
    if (parser.userNeedsHelp()) {                   // --help, or an unknown option
      parser.printHelp(std::cout);
      return 1;
    }
    run_ea(algo, pop);
    pop.sort();
    std::cout << "best: " << pop[0] << std::endl;
    return vyOutputStatus::exitStatus();            // 1 when an output was lost
  } catch (const std::exception& e) {               // a refused value
    std::cerr << e.what() << std::endl;
    return 1;
  }
}
