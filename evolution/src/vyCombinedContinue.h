#ifndef VY_COMBINED_CONTINUE_H
#define VY_COMBINED_CONTINUE_H

#include <vector>

#include "vyContinue.h"

// Goes on while every criterion goes on; stops at the first that says stop
// without asking the rest.
template <class Individual>
class vyCombinedContinue : public vyContinue<Individual> {
 public:
  explicit vyCombinedContinue(vyContinue<Individual>& first) { continuators.push_back(&first); }

  void add(vyContinue<Individual>& c) { continuators.push_back(&c); }

  bool operator()(const vyPop<Individual>& pop) override {
    for (vyContinue<Individual>* c : continuators)
      if (!(*c)(pop)) return false;
    return true;
  }

  std::string className() const override { return "vyCombinedContinue"; }

 private:
  std::vector<vyContinue<Individual>*> continuators;
};

// Appends a criterion to a combination, creating the combination on the heap
// when there is none yet (the caller owns what is created).
template <class Individual>
vyCombinedContinue<Individual>* make_combinedContinue(vyCombinedContinue<Individual>* combined,
                                                      vyContinue<Individual>* criterion) {
  if (combined == nullptr) return new vyCombinedContinue<Individual>(*criterion);
  combined->add(*criterion);
  return combined;
}

#endif
