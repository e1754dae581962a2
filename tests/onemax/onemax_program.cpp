// The tests' OneMax program: the whole road through the command-line
// builders, then the best individual's text form on a line "Best: ...".
#include <algorithm>
#include <exception>
#include <iostream>

#include "make_onemax.h"
#include "onemax_problem.h"
#include "vyOutputStatus.h"

int main(int argc, char** argv)
{
  try
  {
    vyParser parser(static_cast<unsigned>(argc), argv, "OneMax through the command-line builders");
    vyState state;
    OneMaxEval<vyOneMaxMax> eval;
    vyEvalFuncCounter<vyOneMaxMax> counter(eval);
    OneMaxInit<vyOneMaxMax> init(100);
    OneMaxCrossFlip<vyOneMaxMax> op;

    vyPop<vyOneMaxMax>& pop = make_pop(parser, state, init);
    vyContinue<vyOneMaxMax>& criterion = make_continue(parser, state, counter);
    vyCheckPoint<vyOneMaxMax>& checkpoint = make_checkpoint(parser, state, counter, criterion);
    vyAlgo<vyOneMaxMax>& algo = make_algo_scalar(parser, state, counter, checkpoint, op);
    if (parser.userNeedsHelp())
    {
      parser.printHelp(std::cout);
      return 1;
    }

    run_ea(algo, pop);
    std::cout << "Best: " << *std::max_element(pop.begin(), pop.end()) << std::endl;
    return vyOutputStatus::exitStatus();
  }
  catch (const std::exception& e)
  {
    std::cerr << e.what() << std::endl;
    return 1;
  }
}
