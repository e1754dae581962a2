/*
 * Turns the source's size into a pick count, then lets vy_select_number resize the destination and
 * fill it with copies of the picks.
 */
#ifndef VY_SELECT_MANY_H
#define VY_SELECT_MANY_H

#include "vyHowMany.h"
#include "vySelect.h"
#include "vySelectNumber.h"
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
    // The destination is resized before picking, so it must not be the source.
    vy_select_number(select, howMany(static_cast<unsigned>(source.size())), source, destination);
  }

private:
  vySelectOne<Individual>& select;
  vyHowMany howMany;
};

#endif
