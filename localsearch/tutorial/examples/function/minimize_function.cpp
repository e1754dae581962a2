// Minimises f(x1, x2) = 2 x1^2 + x2^2 + x1 x2 - 2 x1 - x2 by hill climbing
// on a grid of deviations around a random starting point.
#include "minimize_function.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "affectation_eval.h"
#include "affectation_init.h"
#include "deviation_incr_eval.h"
#include "deviation_init.h"
#include "deviation_next.h"
#include "lqBestImprSelect.h"
#include "lqFirstImprSelect.h"
#include "lqHC.h"
#include "lqRandImprSelect.h"
#include "vyOutputStatus.h"
#include "vyRegularFile.h"

void manage_configuration_file(vyParser& parser)
{
  const std::string section = "Configuration";
  parser.createParam(1.0, "initialBound", "Bound for the initial affectation.", 0, section);
  parser.createParam(1.0, "searchBound", "Bound for neighbourhood exploration.", 0, section);
  parser.createParam(1.0, "searchStep", "Step between two values during the neighbourhood exploration.",
                     0, section);
  parser.createParam(std::string("First"), "selectionType",
                     "Type of the selection: 'Best', 'First' or 'Random'.", 0, section);

  if (parser.userNeedsHelp())
  {
    parser.printHelp(std::cout);
    std::exit(1);
  }
}

// Written as a state file is, so that a write that fails leaves the
// previous file whole.
void save_configuration(const vyParser& parser)
{
  std::string why;
  bool lost;
  if (!vyReplaceFile("current_param", [&](std::ostream& os) { parser.printOn(os); }, true, why, &lost))
    throw std::runtime_error(std::string("[minimize_function]: the file current_param ")
                             + (lost ? "could not be written." : "cannot be created."));
}

namespace
{
// A value manage_configuration_file declared as a double.
double number(const vyParser& parser, const std::string& name)
{
  return dynamic_cast<const vyValueParam<double>&>(*parser.getParamWithLongName(name)).value();
}

// The point must have been evaluated, since reading an invalid fitness is an error.
void printPoint(const Affectation& point)
{
  std::cout << "\t x1 = " << point.first << std::endl;
  std::cout << "\t x2 = " << point.second << std::endl;
  std::cout << "\t f(x1,x2) = " << point.fitness() << std::endl;
}
} // namespace

int main(int argc, char** argv)
{
  try
  {
    vyParser parser(static_cast<unsigned>(argc), argv, "", "param-file", 'p');
    manage_configuration_file(parser);

    const double initialBound = number(parser, "initialBound");
    const double searchBound = number(parser, "searchBound");
    const double searchStep = number(parser, "searchStep");
    const std::string selectionType = parser.getParamWithLongName("selectionType")->getValue();

    // Everything that may refuse an option is built before current_param is
    // written, so a refused run leaves the previous file in place.
    AffectationInit init(initialBound);
    AffectationEval eval;
    DeviationInit moveInit(searchBound);
    DeviationNext nextMove(searchBound, searchStep);
    DeviationIncrEval incrEval;

    std::unique_ptr<lqMoveSelect<Deviation> > select;
    if (selectionType == "Best")
      select.reset(new lqBestImprSelect<Deviation>());
    else if (selectionType == "First")
      select.reset(new lqFirstImprSelect<Deviation>());
    else if (selectionType == "Random")
      select.reset(new lqRandImprSelect<Deviation>());
    else
      throw std::runtime_error("[minimize_function]: the type of selection '" + selectionType
                               + "' is not correct.");
    save_configuration(parser);

    Affectation point;
    init(point);
    eval(point);
    std::cout << "Initial affectation : " << std::endl;
    printPoint(point);

    lqHC<Deviation> climber(moveInit, nextMove, incrEval, *select, eval);
    climber(point);

    std::cout << "Final affectation : " << std::endl;
    printPoint(point);
    return vyOutputStatus::exitStatus();
  }
  catch (const std::exception& e)
  {
    std::cerr << e.what() << std::endl;
    return 1;
  }
}
