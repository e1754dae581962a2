/*
 * Provides the non-template functions that take a OneMax program from its parsed options to a run.
 * One macro holds five function definitions, and using it twice yields overloads for the maximised
 * and the minimised genome, picked by argument type. The builders return references to what their
 * templates build, and results feed later calls: the stopping criterion goes into the checkpoint,
 * and the algorithm and the population go into run_ea.
 */
#include "make_onemax.h"

#include "do_make_algo_scalar.h"
#include "do_make_checkpoint.h"
#include "do_make_continue.h"
#include "do_make_pop.h"
#include "do_run.h"

// Each entry only forwards to its template, once per fitness type.
#define VY_ONEMAX_ENTRIES(Indi)                                                                  \
  vyPop<Indi>& make_pop(vyParser& parser, vyState& state, vyInit<Indi>& init)                   \
  {                                                                                              \
    return do_make_pop(parser, state, init);                                                     \
  }                                                                                              \
  vyContinue<Indi>& make_continue(vyParser& parser, vyState& state,                             \
                                  vyEvalFuncCounter<Indi>& counter)                              \
  {                                                                                              \
    return do_make_continue(parser, state, counter);                                             \
  }                                                                                              \
  vyCheckPoint<Indi>& make_checkpoint(vyParser& parser, vyState& state,                         \
                                      vyEvalFuncCounter<Indi>& counter,                          \
                                      vyContinue<Indi>& criterion)                               \
  {                                                                                              \
    return do_make_checkpoint(parser, state, counter, criterion);                                \
  }                                                                                              \
  vyAlgo<Indi>& make_algo_scalar(vyParser& parser, vyState& state, vyEvalFunc<Indi>& eval,      \
                                 vyContinue<Indi>& criterion, vyGenOp<Indi>& op)                \
  {                                                                                              \
    return do_make_algo_scalar(parser, state, eval, criterion, op,                               \
                               static_cast<vyDistance<Indi>*>(nullptr));                         \
  }                                                                                              \
  void run_ea(vyAlgo<Indi>& algo, vyPop<Indi>& pop) { do_run(algo, pop); }

// This expansion and the next must name distinct types, or the same functions would be defined
// twice. A further fitness type needs its own expansion here and matching declarations in the
// header. The cast in make_algo_scalar gives the null distance a pointer type from which a
// template argument can be deduced, which a bare nullptr does not offer.
VY_ONEMAX_ENTRIES(vyOneMaxMax)
VY_ONEMAX_ENTRIES(vyOneMaxMin)
