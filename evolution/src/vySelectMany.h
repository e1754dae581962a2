#ifndef VY_SELECT_MANY_H
#define VY_SELECT_MANY_H

#include "vyHowMany.h"
#include "vySelect.h"
#include "vySelectOne.h"

// Fills the destination with a number of picks relative to the source size.
template <class Individual>
class vySelectMany : public vySelect<Individual>
{
public:
  vySelectMany(vySelectOne<Individual>& s, double value = 1.0, bool interpretAsRate = true)
      : select(s), howMany(value, interpretAsRate)
  {
  }

  void operator()(const vyPop<Individual>& source, vyPop<Individual>& destination) override
  {
    unsigned target = howMany(static_cast<unsigned>(source.size()));
    destination.resize(target);
    select.setup(source);
    for (unsigned i = 0; i < target; ++i)
      destination[i] = select(source);
  }

private:
  vySelectOne<Individual>& select;
  vyHowMany howMany;
};

#endif
