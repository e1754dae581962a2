#ifndef VY_PARALLEL_QH_PARAM_H
#define VY_PARALLEL_QH_PARAM_H

#include <functional>
#include <string>

class vyParser;

namespace qh {

// Reads the runtime option "debug": the value "true" turns the debug log on
// for the rest of the process. Any value but "true" or "false" (a bare
// "--debug" too) leaves it as it is, with one warning line from the job's
// first process.
void loadParameters(int& argc, char**& argv);

// Declares the runtime's own options ("debug", "schema") on a program's
// parser, so that its help lists them and its unknown-option check knows them.
void declareParameters(vyParser& parser);

// Answers for the parser's own options before anything of the job starts
// (before qh::init, so before any schema is read): reads the command line,
// declares the runtime's options, then the program's (declare). A help
// request or a pending parser message (an unknown option or a word that is
// no option, with stopOnUnknownParam on) prints the help or the message on
// standard output, and a refused command line (an "@" file that cannot be
// read, a second "@" file, an empty schema name) prints its message on
// standard error; then every process ends with status 1. Otherwise check
// runs: it refuses values that need no schema to judge (a size limit, say)
// by throwing an exception, whose message goes to standard error in the same
// way. Only the job's first process as its launcher numbers it prints, so
// that a job says it once; the others also keep their conversion warnings to
// themselves.
void answerOptions(int argc, char** argv, const std::string& description,
                   const std::function<void(vyParser&)>& declare, const std::function<void()>& check = nullptr);

} // namespace qh

#endif
