#ifndef VY_SHARING_SELECT_H
#define VY_SHARING_SELECT_H

#include "vyDistance.h"
#include "vyRouletteWorthSelect.h"
#include "vySharing.h"

// Roulette over shared fitnesses; owns its sharing.
template <class Individual>
class vySharingSelect : public vyRouletteWorthSelect<Individual, double>
{
public:
  // The base only keeps a reference to `sharing`; nothing reads it before
  // the member is built.
  vySharingSelect(double nicheSize, vyDistance<Individual>& dist)
      : vyRouletteWorthSelect<Individual, double>(sharing), sharing(nicheSize, dist)
  {
  }

  // A copy would share the original's sharing through the base's reference.
  vySharingSelect(const vySharingSelect&) = delete;
  vySharingSelect& operator=(const vySharingSelect&) = delete;

private:
  vySharing<Individual> sharing;
};

#endif
