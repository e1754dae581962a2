#ifndef DO_RUN_H
#define DO_RUN_H

#include "vyAlgo.h"
#include "vyPop.h"

// Runs an algorithm on a population; exceptions pass through.
template <class Individual>
void do_run(vyAlgo<Individual>& algo, vyPop<Individual>& pop)
{
  algo(pop);
}

#endif
