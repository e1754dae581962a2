// A command line for qh::init, shared by the test programs of the runtime and
// of the parallel building blocks.
#ifndef VY_TESTS_RUNTIME_COMMAND_LINE_H
#define VY_TESTS_RUNTIME_COMMAND_LINE_H

#include <string>
#include <utility>
#include <vector>

// The program's name, "--schema=<path>" and any further words. qh::init keeps
// the addresses of argc and argv, so the object must live as long as the run;
// it cannot be copied, since argv points into its own words.
class RuntimeCommandLine {
public:
  RuntimeCommandLine(const std::string& program, const std::string& schema_path,
                     std::vector<std::string> extra = {})
      : words{program, "--schema=" + schema_path} {
    for (std::string& w : extra)
      words.push_back(std::move(w));
    for (std::string& w : words)
      ptrs.push_back(&w[0]);
    ptrs.push_back(nullptr);
    argc = static_cast<int>(words.size());
    argv = ptrs.data();
  }
  RuntimeCommandLine(const RuntimeCommandLine&) = delete;
  RuntimeCommandLine& operator=(const RuntimeCommandLine&) = delete;

  int argc;
  char** argv;

private:
  std::vector<std::string> words;
  std::vector<char*> ptrs;
};

#endif
