/*
 * Shifts the point by the move's own pair; whoever applies it must set the fitness afterwards, as
 * lqHCMoveLoopExpl does.
 */
#include "deviation.h"

void Deviation::operator()(Affectation& point)
{
  point.first += first;
  point.second += second;
}
