#ifndef VY_PARALLEL_PARAM_H
#define VY_PARALLEL_PARAM_H

#include <string>

#include "vyValueParam.h"

class vyParser;

// Declares the runtime option "schema" (default "schema.xml") on the parser;
// throws std::runtime_error when it is given an empty value.
vyValueParam<std::string>& declareSchemaParameter(vyParser& parser);

// Reads the runtime option "schema" and loads that deployment schema.
void loadRMCParameters(int& argc, char**& argv);

#endif
