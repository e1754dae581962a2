#ifndef DO_MAKE_ALGO_SCALAR_H
#define DO_MAKE_ALGO_SCALAR_H

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "utils/vyParamParamType.h"
#include "utils/vyParser.h"
#include "vyAlgo.h"
#include "vyCommaReplacement.h"
#include "vyContinue.h"
#include "vyDetTournamentSelect.h"
#include "vyDistance.h"
#include "vyEPReplacement.h"
#include "vyEasyEA.h"
#include "vyEvalFunc.h"
#include "vyGenOp.h"
#include "vyGeneralBreeder.h"
#include "vyHowMany.h"
#include "vyPlusReplacement.h"
#include "vyProportionalSelect.h"
#include "vyRandomSelect.h"
#include "vyRanking.h"
#include "vyRouletteWorthSelect.h"
#include "vySSGADetTournamentReplacement.h"
#include "vySSGAStochTournamentReplacement.h"
#include "vySSGAWorseReplacement.h"
#include "vySequentialSelect.h"
#include "vySharingSelect.h"
#include "vyState.h"
#include "vyStochTournamentSelect.h"
#include "vyWeakElitistReplacement.h"

// Reading the arguments of a name-with-arguments option.
namespace vyBuilderArgs
{
// The argument's leading decimal digits (none reads 0, so "-1" is 0 and
// never wraps round to a huge size). Throws std::runtime_error naming the
// parameter and the argument when the number does not fit 32 bits.
inline unsigned leadingUnsigned(const std::string& arg, const std::string& param,
                                const std::string& name)
{
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < arg.size() && std::isdigit(static_cast<unsigned char>(arg[i])); ++i)
  {
    value = value * 10 + static_cast<unsigned>(arg[i] - '0');
    if (value > 4294967295ULL)
      throw std::runtime_error(param + ": the argument " + arg + " of " + name
                               + " does not fit an unsigned 32-bit integer");
  }
  return static_cast<unsigned>(value);
}

// The standard text-to-double conversion: the leading number, 0 if none.
inline double leadingDouble(const std::string& arg) { return std::strtod(arg.c_str(), nullptr); }

// Appends the default argument when none was given, so that the parameter
// shows the value used; announced unless the name says otherwise.
inline void defaultArgument(vyParamParamType& value, const std::string& arg, bool announce = true)
{
  if (!value.second.empty())
    return;
  if (announce)
    std::cerr << "WARNING, no parameter passed to " << value.first << ", using " << arg << std::endl;
  value.second.push_back(arg);
}
} // namespace vyBuilderArgs

// The selector named by the "selection" parameter (its arguments completed
// in place), stored in the state.
template <class Individual>
vySelectOne<Individual>& do_make_selection(vyState& state, vyParamParamType& sel,
                                           vyDistance<Individual>* distance)
{
  using namespace vyBuilderArgs;
  const std::string& name = sel.first;
  std::vector<std::string>& args = sel.second;
  if (name == "DetTour")
  {
    defaultArgument(sel, "2");
    return state.store(
      new vyDetTournamentSelect<Individual>(leadingUnsigned(args[0], "selection", name)));
  }
  if (name == "Sharing")
  {
    defaultArgument(sel, "0.5");
    if (distance == nullptr)
      throw std::runtime_error(
        "You didn't specify a distance when calling make_algo_scalar and using sharing");
    const double sigma = leadingDouble(args[0]);
    if (!(sigma > 0))
      throw std::runtime_error("selection: the niche size of Sharing must be above 0, not "
                               + args[0]);
    return state.store(new vySharingSelect<Individual>(sigma, *distance));
  }
  if (name == "StochTour")
  {
    defaultArgument(sel, "1");
    return state.store(new vyStochTournamentSelect<Individual>(leadingDouble(args[0])));
  }
  if (name == "Ranking")
  {
    if (args.size() == 1)
    {
      std::cerr << "WARNING, no exponent to Ranking, using 1" << std::endl;
      args.push_back("1");
    }
    else if (args.size() != 2)
    {
      std::cerr << "WARNING, no parameter to Ranking, using (2,1)" << std::endl;
      args.assign({"2", "1"});
    }
    double pressure = leadingDouble(args[0]);
    // Written so that NaN is out of range too.
    if (!(pressure > 1 && pressure <= 2))
    {
      std::cerr << "WARNING, selective pressure must be in (1,2] in Ranking, using 2" << std::endl;
      args[0] = "2";
      pressure = 2;
    }
    double exponent = leadingDouble(args[1]);
    if (!(exponent > 0))
    {
      std::cerr << "WARNING, exponent must be positive in Ranking, using 1\n";
      args[1] = "1";
      exponent = 1;
    }
    vyRanking<Individual>& ranking = state.store(new vyRanking<Individual>(pressure, exponent));
    return state.store(new vyRouletteWorthSelect<Individual>(ranking));
  }
  if (name == "Sequential")
  {
    defaultArgument(sel, "ordered", false);
    return state.store(new vySequentialSelect<Individual>(args[0] != "unordered"));
  }
  if (name == "Roulette")
    return state.store(new vyProportionalSelect<Individual>());
  if (name == "Random")
    return state.store(new vyRandomSelect<Individual>());
  throw std::runtime_error("Invalid selection: " + name);
}

// The replacement named by the "replacement" parameter (its arguments
// completed in place), stored in the state.
template <class Individual>
vyReplacement<Individual>& do_make_replacement(vyState& state, vyParamParamType& rep)
{
  using namespace vyBuilderArgs;
  const std::string& name = rep.first;
  const std::vector<std::string>& args = rep.second;
  if (name == "Comma")
    return state.store(new vyCommaReplacement<Individual>());
  if (name == "Plus")
    return state.store(new vyPlusReplacement<Individual>());
  if (name == "EPTour")
  {
    defaultArgument(rep, "6");
    return state.store(
      new vyEPReplacement<Individual>(leadingUnsigned(args[0], "replacement", name)));
  }
  if (name == "SSGAWorst")
    return state.store(new vySSGAWorseReplacement<Individual>());
  if (name == "SSGADet")
  {
    defaultArgument(rep, "2");
    return state.store(
      new vySSGADetTournamentReplacement<Individual>(leadingUnsigned(args[0], "replacement", name)));
  }
  if (name == "SSGAStoch")
  {
    defaultArgument(rep, "1");
    return state.store(new vySSGAStochTournamentReplacement<Individual>(leadingDouble(args[0])));
  }
  throw std::runtime_error("Invalid replacement: " + name);
}

// Builds the generational algorithm from the options selection, nbOffspring,
// replacement and weakElitism, over the caller's evaluation (the one the
// offspring are evaluated with: pass the evaluation counter to count them),
// stopping criterion (normally the checkpoint) and variation operator.
// Sharing needs a distance; without one (null) it is refused. Components are
// stored in the state in the order selection, replacement, elitism wrapper,
// breeder, algorithm. Bad values throw std::runtime_error naming the
// parameter; Roulette with a minimised fitness throws std::logic_error.
template <class Individual>
vyAlgo<Individual>& do_make_algo_scalar(vyParser& parser, vyState& state,
                                        vyEvalFunc<Individual>& eval,
                                        vyContinue<Individual>& criterion, vyGenOp<Individual>& op,
                                        vyDistance<Individual>* distance = nullptr)
{
  const std::string section = "Evolution Engine";
  const std::string description =
    distance ? "Selection: DetTour(T), StochTour(t), Roulette, Ranking(p,e), Sharing(sigma_share) or "
               "Sequential(ordered/unordered)"
             : "Selection: DetTour(T), StochTour(t), Roulette, Ranking(p,e) or "
               "Sequential(ordered/unordered)";
  vyValueParam<vyParamParamType>& selection =
    parser.createParam(vyParamParamType("DetTour(2)"), "selection", description, 'S', section);
  vySelectOne<Individual>& select = do_make_selection(state, selection.value(), distance);

  vyHowMany offspring;
  try
  {
    offspring = parser
                  .createParam(vyHowMany(1.0, true), "nbOffspring",
                               "Nb of offspring (percentage or absolute)", 'O', section)
                  .value();
  }
  catch (const std::exception& e)
  {
    throw std::runtime_error(std::string("nbOffspring: ") + e.what());
  }

  vyValueParam<vyParamParamType>& replacement = parser.createParam(
    vyParamParamType("Comma"), "replacement",
    "Replacement: Comma, Plus or EPTour(T), SSGAWorst, SSGADet(T), SSGAStoch(t)", 'R', section);
  vyReplacement<Individual>* replace = &do_make_replacement<Individual>(state, replacement.value());

  if (parser
        .createParam(false, "weakElitism",
                     "Old best parent replaces new worst offspring *if necessary*", 'w', section)
        .value())
    replace = &state.store(new vyWeakElitistReplacement<Individual>(*replace));

  vyGeneralBreeder<Individual>& breeder =
    state.store(new vyGeneralBreeder<Individual>(select, op, offspring));
  return state.store(new vyEasyEA<Individual>(criterion, eval, breeder, *replace));
}

#endif
