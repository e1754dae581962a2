#ifndef MAKE_ONEMAX_H
#define MAKE_ONEMAX_H

#include <functional>

#include "utils/vyParser.h"
#include "vyAlgo.h"
#include "vyCheckPoint.h"
#include "vyContinue.h"
#include "vyEvalFunc.h"
#include "vyEvalFuncCounter.h"
#include "vyGenOp.h"
#include "vyInit.h"
#include "vyOneMax.h"
#include "vyPop.h"
#include "vyScalarFitness.h"
#include "vyState.h"

// The command-line builders and the run entry for the OneMax genome, with a
// maximised and with a minimised fitness (object module onemax-builders).
// Call them in this order: make_pop, make_continue, make_checkpoint,
// make_algo_scalar, then run_ea. What they build belongs to the state.
typedef vyOneMax<double> vyOneMaxMax;
typedef vyOneMax<vyScalarFitness<double, std::greater<double> > > vyOneMaxMin;

vyPop<vyOneMaxMax>& make_pop(vyParser& parser, vyState& state, vyInit<vyOneMaxMax>& init);
vyPop<vyOneMaxMin>& make_pop(vyParser& parser, vyState& state, vyInit<vyOneMaxMin>& init);

vyContinue<vyOneMaxMax>& make_continue(vyParser& parser, vyState& state,
                                       vyEvalFuncCounter<vyOneMaxMax>& counter);
vyContinue<vyOneMaxMin>& make_continue(vyParser& parser, vyState& state,
                                       vyEvalFuncCounter<vyOneMaxMin>& counter);

vyCheckPoint<vyOneMaxMax>& make_checkpoint(vyParser& parser, vyState& state,
                                           vyEvalFuncCounter<vyOneMaxMax>& counter,
                                           vyContinue<vyOneMaxMax>& criterion);
vyCheckPoint<vyOneMaxMin>& make_checkpoint(vyParser& parser, vyState& state,
                                           vyEvalFuncCounter<vyOneMaxMin>& counter,
                                           vyContinue<vyOneMaxMin>& criterion);

// Without a distance, so Sharing is refused.
vyAlgo<vyOneMaxMax>& make_algo_scalar(vyParser& parser, vyState& state,
                                      vyEvalFunc<vyOneMaxMax>& eval,
                                      vyContinue<vyOneMaxMax>& criterion, vyGenOp<vyOneMaxMax>& op);
vyAlgo<vyOneMaxMin>& make_algo_scalar(vyParser& parser, vyState& state,
                                      vyEvalFunc<vyOneMaxMin>& eval,
                                      vyContinue<vyOneMaxMin>& criterion, vyGenOp<vyOneMaxMin>& op);

void run_ea(vyAlgo<vyOneMaxMax>& algo, vyPop<vyOneMaxMax>& pop);
void run_ea(vyAlgo<vyOneMaxMin>& algo, vyPop<vyOneMaxMin>& pop);

#endif
