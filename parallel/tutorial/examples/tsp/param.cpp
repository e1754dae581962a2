#include "param.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "data.h"
#include "opt_route.h"
#include "vyParser.h"

void declareInstanceParameters(vyParser& parser)
{
  declareData(parser);
  declareOptimumRoute(parser);
}

void loadParameters(int argc, char** argv)
{
  try
  {
    vyParser parser(static_cast<unsigned>(argc), argv, "", "param-file", 'p');
    loadData(parser);
    loadOptimumRoute(parser);
  }
  catch (const std::exception& e)
  {
    // As the readers end on a bad file.
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", e.what());
    std::exit(1);
  }
}
