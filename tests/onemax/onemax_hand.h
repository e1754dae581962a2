#ifndef ONEMAX_HAND_H
#define ONEMAX_HAND_H

// The algorithm the builders make with their defaults (and
// --printBestStat=0), assembled by hand: the reference of the tests and of
// the builders' benchmark.

#include <chrono>

#include "onemax_problem.h"
#include "utils/vyIncrementorParam.h"
#include "vyCheckPoint.h"
#include "vyCommaReplacement.h"
#include "vyDetTournamentSelect.h"
#include "vyEasyEA.h"
#include "vyEvalFuncCounter.h"
#include "vyGenContinue.h"
#include "vyGeneralBreeder.h"
#include "vyPop.h"

// Runs `generations` generations from a population of `popSize` random
// individuals of `bits` bits drawn after reseeding vy::rng with `seed`;
// returns the seconds the algorithm itself took.
template <class Indi>
double handRun(unsigned seed, unsigned popSize, unsigned generations, unsigned bits,
             vyPop<Indi>& pop)
{
  OneMaxEval<Indi> eval;
  vyEvalFuncCounter<Indi> counter(eval);
  OneMaxInit<Indi> init(bits);
  OneMaxCrossFlip<Indi> op;
  vy::rng.reseed(seed);
  pop.clear();
  pop.append(popSize, init);

  vyGenContinue<Indi> maxGen(generations);
  vyCheckPoint<Indi> checkpoint(maxGen);
  vyIncrementorParam<unsigned> generation("Gen.", 1);
  checkpoint.add(generation);
  vyDetTournamentSelect<Indi> select(2);
  vyGeneralBreeder<Indi> breeder(select, op, vyHowMany(1.0, true));
  vyCommaReplacement<Indi> replace;
  vyEasyEA<Indi> algo(checkpoint, counter, breeder, replace);
  const auto start = std::chrono::steady_clock::now();
  algo(pop);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

#endif
