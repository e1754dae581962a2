/*
 * Forwards to do_run for the three evolution-strategy genomes, each in both fitness directions.
 * Overloads are told apart by static type alone, so algorithm and population must agree on the
 * genome, fitness included.
 */
#include "do_run.h"
#include "run_entries.h"

void run_ea(vyAlgo<vyEsSimple<double> >& algo, vyPop<vyEsSimple<double> >& pop) { do_run(algo, pop); }
void run_ea(vyAlgo<vyEsSimple<vyMinimizingFitness> >& algo, vyPop<vyEsSimple<vyMinimizingFitness> >& pop)
{
  do_run(algo, pop);
}
void run_ea(vyAlgo<vyEsStdev<double> >& algo, vyPop<vyEsStdev<double> >& pop) { do_run(algo, pop); }
void run_ea(vyAlgo<vyEsStdev<vyMinimizingFitness> >& algo, vyPop<vyEsStdev<vyMinimizingFitness> >& pop)
{
  do_run(algo, pop);
}
void run_ea(vyAlgo<vyEsFull<double> >& algo, vyPop<vyEsFull<double> >& pop) { do_run(algo, pop); }
void run_ea(vyAlgo<vyEsFull<vyMinimizingFitness> >& algo, vyPop<vyEsFull<vyMinimizingFitness> >& pop)
{
  do_run(algo, pop);
}
