#include "qh_param.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

#include "node.h"
#include "param.h"
#include "qh_debug.h"
#include "vyLauncherRank.h"
#include "vyParser.h"

namespace {

vyValueParam<std::string>& declareDebug(vyParser& parser, const std::string& initial = "false") {
  return parser.getORcreateParam(initial, "debug", "?", 0, "", false);
}

bool debugWarned = false;

} // namespace

void qh::loadParameters(int& argc, char**& argv) {
  try {
    vyParser parser(static_cast<unsigned>(argc), argv, "", "param-file", 'p');
    // Read from an empty start, so that a bare "--debug" (which leaves a text
    // as it was) is told apart from "--debug=false".
    vyValueParam<std::string>& debug = declareDebug(parser, "");
    if (debug.value() == "true")
      setDebugMode(true);
    else if (parser.isItThere(debug) && debug.value() != "false" && vyLauncherRank() <= 0 && !debugWarned) {
      // Only "true" turns the log on; "1" or "yes" would leave it off without
      // a word. Said by the first process, once for the job (the solver starts
      // the runtime once per phase).
      debugWarned = true;
      std::cerr << "Warning: --debug" << (debug.value().empty() ? "" : "=" + debug.value())
                << " is neither true nor false; only --debug=true turns the debug log on" << std::endl;
    }
  } catch (const std::exception& e) {
    // A parameter file that cannot be read: every process sees the same
    // command line, so the whole job stops.
    fatalError(std::string("runtime options: ") + e.what() + "\n");
  }
}

void qh::declareParameters(vyParser& parser) {
  declareDebug(parser);
  declareSchemaParameter(parser);
}

void qh::answerOptions(int argc, char** argv, const std::string& description,
                       const std::function<void(vyParser&)>& declare, const std::function<void()>& check) {
  const bool speaks = vyLauncherRank() <= 0;
  std::streambuf* const err = std::cerr.rdbuf();
  if (!speaks)
    std::cerr.rdbuf(nullptr);
  bool stop = false;
  std::string failure;
  try {
    vyParser parser(static_cast<unsigned>(argc), argv, description, "param-file", 'p');
    declareParameters(parser);
    declare(parser);
    if (parser.userNeedsHelp()) {
      stop = true;
      if (speaks)
        parser.printHelp(std::cout);
    } else if (check) {
      check();
    }
  } catch (const std::exception& e) {
    stop = true;
    failure = e.what();
  }
  std::cerr.rdbuf(err);
  if (!stop)
    return;
  if (speaks && !failure.empty())
    std::cerr << failure << std::endl;
  std::cout.flush();
  std::exit(1);
}
