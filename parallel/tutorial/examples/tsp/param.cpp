#include "param.h"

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
  vyParser parser(static_cast<unsigned>(argc), argv, "", "param-file", 'p');
  loadData(parser);
  loadOptimumRoute(parser);
}
