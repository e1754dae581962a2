#ifndef VY_SELECT_NUMBER_H
#define VY_SELECT_NUMBER_H

#include <cstdint>

#include "vySelect.h"
#include "vySelectOne.h"

// Resizes the destination to `number` (extra individuals dropped from the
// end), sets the selector up on the source, then fills every place with a
// copy of a pick, in index order.
template <class Individual>
void vy_select_number(vySelectOne<Individual>& select, std::uint32_t number, const vyPop<Individual>& source,
                      vyPop<Individual>& destination)
{
  destination.resize(number);
  select.setup(source);
  for (std::uint32_t i = 0; i < number; ++i)
    destination[i] = select(source);
}

// Fills the destination with a fixed number of picks.
template <class Individual>
class vySelectNumber : public vySelect<Individual>
{
public:
  vySelectNumber(vySelectOne<Individual>& s, unsigned n = 1) : select(s), number(n) {}

  void operator()(const vyPop<Individual>& source, vyPop<Individual>& destination) override
  {
    vy_select_number(select, number, source, destination);
  }

private:
  vySelectOne<Individual>& select;
  std::uint32_t number;
};

#endif
