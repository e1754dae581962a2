#ifndef DO_MAKE_CONTINUE_H
#define DO_MAKE_CONTINUE_H

#include <stdexcept>

#include "utils/vyParser.h"
#include "vyCombinedContinue.h"
#include "vyCtrlCContinue.h"
#include "vyEvalContinue.h"
#include "vyEvalFuncCounter.h"
#include "vyFitContinue.h"
#include "vyGenContinue.h"
#include "vyState.h"
#include "vySteadyFitContinue.h"

// Builds the stopping criterion from the options maxGen, steadyGen, minGen,
// maxEval, targetFitness and CtrlC, combined in that order (the first that
// says stop ends the run). maxGen and maxEval may have been declared by
// another component; declared with another value type they throw
// std::logic_error. Everything made is owned by the state; the combination
// is stored as soon as it exists, so a later throw (a second CtrlC criterion
// in the process, or no criterion at all) leaks nothing.
template <class Individual>
vyContinue<Individual>& do_make_continue(vyParser& parser, vyState& state,
                                         vyEvalFuncCounter<Individual>& counter)
{
  const std::string section = "Stopping criterion";
  vyCombinedContinue<Individual>* combined = nullptr;
  auto join = [&](vyContinue<Individual>* criterion) {
    state.store(criterion);
    const bool first = combined == nullptr;
    combined = make_combinedContinue(combined, criterion);
    if (first)
      state.store(combined);
  };

  const unsigned maxGen =
    parser
      .getORcreateParam(unsigned(100), "maxGen", "Maximum number of generations () = none)", 'G',
                        section)
      .value();
  if (maxGen != 0)
    join(new vyGenContinue<Individual>(maxGen));

  vyValueParam<unsigned>& steadyGen = parser.createParam(
    unsigned(100), "steadyGen", "Number of generations with no improvement", 's', section);
  const unsigned minGen =
    parser.createParam(unsigned(0), "minGen", "Minimum number of generations", 'g', section).value();
  if (parser.isItThere(steadyGen))
    join(new vySteadyFitContinue<Individual>(minGen, steadyGen.value()));

  const unsigned long maxEval =
    parser
      .getORcreateParam(0UL, "maxEval", "Maximum number of evaluations (0 = none)", 'E', section)
      .value();
  if (maxEval != 0)
    join(new vyEvalContinue<Individual>(counter, maxEval));

  vyValueParam<double>& target =
    parser.createParam(0.0, "targetFitness", "Stop when fitness reaches", 'T', section);
  if (parser.isItThere(target))
    join(new vyFitContinue<Individual>(typename Individual::Fitness(target.value())));

  if (parser.createParam(false, "CtrlC", "Terminate current generation upon Ctrl C", 'C', section)
        .value())
    join(new vyCtrlCContinue<Individual>());

  if (combined == nullptr)
    throw std::runtime_error("You MUST provide a stopping criterion");
  return *combined;
}

#endif
