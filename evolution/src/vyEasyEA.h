#ifndef VY_EASY_EA_H
#define VY_EASY_EA_H

#include <stdexcept>
#include <string>

#include "vyAlgo.h"
#include "vyBreed.h"
#include "vyContinue.h"
#include "vyEvalFunc.h"
#include "vyPopEvalFunc.h"
#include "vyPopLoopEval.h"
#include "vyReplacement.h"
#include "vySelect.h"
#include "vySelectTransform.h"
#include "vyTransform.h"

// The generational algorithm: evaluate the population, then per generation
// breed, evaluate the offspring and replace, and ask the criterion after each
// generation (so at least one generation runs).
template <class Individual>
class vyEasyEA : public vyAlgo<Individual> {
 public:
  class vyDummySelect : public vySelect<Individual> {
   public:
    void operator()(const vyPop<Individual>&, vyPop<Individual>&) override {}
  };
  class vyDummyTransform : public vyTransform<Individual> {
   public:
    void operator()(vyPop<Individual>&) override {}
  };
  class vyDummyEval : public vyEvalFunc<Individual> {
   public:
    void operator()(Individual&) override {}
  };

  // With a population evaluator of the caller's (the parallel one).
  vyEasyEA(vyContinue<Individual>& c, vyPopEvalFunc<Individual>& pe, vySelect<Individual>& s,
           vyTransform<Individual>& t, vyReplacement<Individual>& r)
      : cont(c), eval(dummyEval), loopEval(eval), popEval(pe), selectTransform(s, t),
        breed(selectTransform), replace(r) {}

  vyEasyEA(vyContinue<Individual>& c, vyEvalFunc<Individual>& e, vySelect<Individual>& s,
           vyTransform<Individual>& t, vyReplacement<Individual>& r)
      : cont(c), eval(e), loopEval(eval), popEval(loopEval), selectTransform(s, t),
        breed(selectTransform), replace(r) {}

  vyEasyEA(vyContinue<Individual>& c, vyEvalFunc<Individual>& e, vyBreed<Individual>& b,
           vyReplacement<Individual>& r)
      : cont(c), eval(e), loopEval(eval), popEval(loopEval),
        selectTransform(dummySelect, dummyTransform), breed(b), replace(r) {}

  // A copy would keep referring to the original's placeholders, evaluator
  // and breeder, and dangle once the original is gone.
  vyEasyEA(const vyEasyEA&) = delete;
  vyEasyEA& operator=(const vyEasyEA&) = delete;

  void operator()(vyPop<Individual>& pop) override {
    vyPop<Individual> offspring, empty;
    popEval(empty, pop);
    do {
      typename vyPop<Individual>::size_type before = pop.size();
      try {
        offspring.clear();
        breed(pop, offspring);
        popEval(pop, offspring);
        replace(pop, offspring);
        if (pop.size() < before) throw std::runtime_error("Population shrinking!");
        if (pop.size() > before) throw std::runtime_error("Population growing!");
      } catch (std::exception& e) {
        throw std::runtime_error(std::string(e.what()) + " in vyEasyEA");
      }
    } while (cont(pop));
  }

 private:
  vyDummySelect dummySelect;
  vyDummyTransform dummyTransform;
  vyDummyEval dummyEval;
  vyContinue<Individual>& cont;
  vyEvalFunc<Individual>& eval;
  vyPopLoopEval<Individual> loopEval;
  vyPopEvalFunc<Individual>& popEval;
  vySelectTransform<Individual> selectTransform;
  vyBreed<Individual>& breed;
  vyReplacement<Individual>& replace;
};

#endif
