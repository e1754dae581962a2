/*
 * Forwards to do_run for bit strings, one overload per direction of fitness.
 */
#include "do_run.h"
#include "run_entries.h"

void run_ea(vyAlgo<vyBit<double> >& algo, vyPop<vyBit<double> >& pop) { do_run(algo, pop); }
void run_ea(vyAlgo<vyBit<vyMinimizingFitness> >& algo, vyPop<vyBit<vyMinimizingFitness> >& pop)
{
  do_run(algo, pop);
}
