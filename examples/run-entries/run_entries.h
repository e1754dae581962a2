#ifndef RUN_ENTRIES_H
#define RUN_ENTRIES_H

#include <functional>

#include "standin_genomes.h"
#include "vyAlgo.h"
#include "vyPop.h"
#include "vyScalarFitness.h"

// Run entries of the evolution-strategy genomes (object module strategy-run)
// and of the bit string (object module bitstring-run), each with a maximised
// and a minimised fitness: they run the algorithm on the population.
typedef vyScalarFitness<double, std::greater<double> > vyMinimizingFitness;

void run_ea(vyAlgo<vyEsSimple<double> >& algo, vyPop<vyEsSimple<double> >& pop);
void run_ea(vyAlgo<vyEsSimple<vyMinimizingFitness> >& algo, vyPop<vyEsSimple<vyMinimizingFitness> >& pop);
void run_ea(vyAlgo<vyEsStdev<double> >& algo, vyPop<vyEsStdev<double> >& pop);
void run_ea(vyAlgo<vyEsStdev<vyMinimizingFitness> >& algo, vyPop<vyEsStdev<vyMinimizingFitness> >& pop);
void run_ea(vyAlgo<vyEsFull<double> >& algo, vyPop<vyEsFull<double> >& pop);
void run_ea(vyAlgo<vyEsFull<vyMinimizingFitness> >& algo, vyPop<vyEsFull<vyMinimizingFitness> >& pop);

void run_ea(vyAlgo<vyBit<double> >& algo, vyPop<vyBit<double> >& pop);
void run_ea(vyAlgo<vyBit<vyMinimizingFitness> >& algo, vyPop<vyBit<vyMinimizingFitness> >& pop);

#endif
