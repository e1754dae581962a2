#ifndef ONEMAX_HAND_H
#define ONEMAX_HAND_H

// The algorithm the builders make with their defaults (and
// --printBestStat=0), assembled by hand: the reference of the tests and of
// the builders' benchmark.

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
// individuals of `bits` bits drawn after reseeding vy::rng with `seed`.
template <class Indi>
void handRun(unsigned seed, unsigned popSize, unsigned generations, unsigned bits,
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
  algo(pop);
}

#endif
