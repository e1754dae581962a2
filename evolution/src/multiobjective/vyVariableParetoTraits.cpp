/*
 * Holds the single program-wide copy of the objective count and direction flags.
 */
#include "vyParetoTraits.h"

unsigned vyVariableParetoTraits::nObj = 0;
std::vector<bool> vyVariableParetoTraits::bObj;
