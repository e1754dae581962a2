#include "FlowShopObjectiveVectorTraits.h"

unsigned FlowShopObjectiveVectorTraits::nObjectives() { return 2; }

bool FlowShopObjectiveVectorTraits::minimizing(int) { return true; }

bool FlowShopObjectiveVectorTraits::maximizing(int) { return false; }
