#ifndef VY_SELECT_NUMBER_H
#define VY_SELECT_NUMBER_H

#include <cstdint>

#include "vySelect.h"
#include "vySelectOne.h"

// Fills the destination with a fixed number of picks.
template <class Individual>
class vySelectNumber : public vySelect<Individual>
{
public:
  vySelectNumber(vySelectOne<Individual>& s, unsigned n = 1) : select(s), number(n) {}

  void operator()(const vyPop<Individual>& source, vyPop<Individual>& destination) override
  {
    destination.resize(number);
    select.setup(source);
    for (std::uint32_t i = 0; i < number; ++i)
      destination[i] = select(source);
  }

private:
  vySelectOne<Individual>& select;
  std::uint32_t number;
};

#endif
