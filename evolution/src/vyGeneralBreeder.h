#ifndef VY_GENERAL_BREEDER_H
#define VY_GENERAL_BREEDER_H

#include <stdexcept>
#include <string>

#include "vyBreed.h"
#include "vyGenOp.h"
#include "vyHowMany.h"
#include "vySelectOne.h"
#include "vySelectivePopulator.h"

// Breeds by calling a general operator through a selective populator until
// the offspring hold the requested number, then cuts the surplus.
template <class Individual>
class vyGeneralBreeder : public vyBreed<Individual> {
 public:
  vyGeneralBreeder(vySelectOne<Individual>& s, vyGenOp<Individual>& o, vyHowMany h = vyHowMany(1.0, true))
      : select(s), op(o), howMany(h) {}

  void operator()(const vyPop<Individual>& parents, vyPop<Individual>& offspring) override {
    unsigned target = howMany(static_cast<unsigned>(parents.size()));
    offspring.clear();
    vySelectivePopulator<Individual> populator(parents, offspring, select);
    while (offspring.size() < target) {
      std::size_t before = offspring.size();
      op(populator);
      // An operator that adds nothing would make this loop run for ever.
      if (offspring.size() <= before)
        throw std::logic_error("vyGeneralBreeder: operator " + op.className() + " added no offspring");
      populator.advance();
    }
    offspring.resize(target);
  }

  virtual std::string className() const { return "vyGeneralBreeder"; }

 private:
  vySelectOne<Individual>& select;
  vyGenOp<Individual>& op;
  vyHowMany howMany;
};

#endif
