#ifndef BUILDERS_UTIL_H
#define BUILDERS_UTIL_H

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "fixture.h"
#include "make_onemax.h"
#include "onemax_problem.h"

// A command line as main() would get it; "onemax" is argv[0].
inline std::unique_ptr<vyParser> parserOf(const std::vector<std::string>& words)
{
  std::vector<std::string> all(1, "onemax");
  all.insert(all.end(), words.begin(), words.end());
  std::vector<const char*> argv;
  for (const std::string& w : all)
    argv.push_back(w.c_str());
  argv.push_back(nullptr);
  return std::unique_ptr<vyParser>(
    new vyParser(static_cast<unsigned>(all.size()), argv.data(), "OneMax"));
}

// A state whose stored components a test can look at.
class PeekState : public vyState
{
public:
  const std::vector<vyFunctorBase*>& stored() const { return vec; }
};

// Everything a program holds to call the builders, for one genome.
template <class Indi>
struct Rig
{
  explicit Rig(const std::vector<std::string>& words, unsigned bits = 10)
    : parser(parserOf(words)), counter(eval), init(bits)
  {}

  // The four builders in order; stops after `upTo` of them.
  void build(int upTo = 4)
  {
    pop = &make_pop(*parser, state, init);
    if (upTo < 2)
      return;
    criterion = &make_continue(*parser, state, counter);
    if (upTo < 3)
      return;
    checkpoint = &make_checkpoint(*parser, state, counter, *criterion);
    if (upTo < 4)
      return;
    algo = &make_algo_scalar(*parser, state, counter, *checkpoint, op);
  }

  std::string paramFile() const
  {
    std::ostringstream os;
    parser->printOn(os);
    return os.str();
  }

  std::unique_ptr<vyParser> parser;
  PeekState state;
  OneMaxEval<Indi> eval;
  vyEvalFuncCounter<Indi> counter;
  OneMaxInit<Indi> init;
  OneMaxCrossFlip<Indi> op;
  vyPop<Indi>* pop = nullptr;
  vyContinue<Indi>* criterion = nullptr;
  vyCheckPoint<Indi>* checkpoint = nullptr;
  vyAlgo<Indi>* algo = nullptr;
};

// A directory name of the running test's own (tests run side by side in one
// working directory).
inline std::string testDir(const std::string& suffix = "")
{
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("run-") + info->test_suite_name() + "-" + info->name() + suffix;
  for (char& c : name)
    if (c == '/' || c == ' ')
      c = '_';
  return name;
}

inline bool exists(const std::string& path)
{
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

inline std::string readFile(const std::string& path)
{
  std::ifstream in(path.c_str());
  std::ostringstream os;
  os << in.rdbuf();
  return os.str();
}

#endif
