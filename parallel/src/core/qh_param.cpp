#include "qh_param.h"

#include <stdexcept>
#include <string>

#include "node.h"
#include "qh_debug.h"
#include "vyParser.h"

void qh::loadParameters(int& argc, char**& argv) {
  try {
    vyParser parser(static_cast<unsigned>(argc), argv, "", "param-file", 'p');
    vyValueParam<std::string>& debug = parser.createParam(std::string("false"), "debug", "?", 0, "", false);
    if (debug.value() == "true")
      setDebugMode(true);
  } catch (const std::exception& e) {
    // A parameter file that cannot be read: every process sees the same
    // command line, so the whole job stops.
    fatalError(std::string("runtime options: ") + e.what() + "\n");
  }
}
