// The program function-local-search: its parameter file, output, help and
// errors, each run in a directory of its own.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{
struct Result
{
  int status;
  std::string out, err, param;
};

std::string slurp(const std::string& path)
{
  std::ifstream in(path.c_str());
  std::ostringstream os;
  os << in.rdbuf();
  return os.str();
}

// Runs the program in `dir` (made if missing).
Result run(const std::string& dir, const std::vector<std::string>& args)
{
  ::mkdir(dir.c_str(), 0755);
  std::string cmd = "cd '" + dir + "' && " + FLS_PROGRAM;
  for (const std::string& a : args)
    cmd += " '" + a + "'";
  cmd += " >out.txt 2>err.txt";
  const int rc = std::system(cmd.c_str());
  Result r;
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.out = slurp(dir + "/out.txt");
  r.err = slurp(dir + "/err.txt");
  r.param = slurp(dir + "/current_param");
  return r;
}

std::string dirOf(const std::string& suffix)
{
  return std::string("fls-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-"
         + suffix;
}

const char* const defaultParam = R"(
######                 General    ######
# --help=0                                 # -h : Prints this message
# --stopOnUnknownParam=1                   # Stop if unkown param entered

######    Configuration           ######
# --initialBound=1                         # Bound for the initial affectation.
# --searchBound=1                          # Bound for neighbourhood exploration.
# --searchStep=1                           # Step between two values during the neighbourhood exploration.
# --selectionType=First                    # Type of the selection: 'Best', 'First' or 'Random'.
)";

const std::string point = "\t x1 = (\\S+)\n\t x2 = (\\S+)\n\t f\\(x1,x2\\) = (\\S+)\n";
} // namespace

TEST(FunctionProgram, DefaultsFileAndOutput)
{
  const Result r = run(dirOf("a"), {});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.param, defaultParam);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(r.out, m, std::regex("Initial affectation : \n" + point
                                                    + "Final affectation : \n" + point)))
    << r.out;
  // Both coordinates start in (-1, 1); the climb never ends worse.
  EXPECT_LT(std::fabs(std::stod(m[1])), 1.0);
  EXPECT_LT(std::fabs(std::stod(m[2])), 1.0);
  EXPECT_LE(std::stod(m[6]), std::stod(m[3]));
}

TEST(FunctionProgram, GivenParametersAndSelections)
{
  for (const char* type : {"Best", "First", "Random"})
  {
    SCOPED_TRACE(type);
    const Result r = run(dirOf(type), {"--selectionType=" + std::string(type), "--searchStep=0.25",
                                       "--initialBound=3"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.param.find("\n--selectionType=" + std::string(type) + " "), std::string::npos);
    EXPECT_NE(r.param.find("\n--searchStep=0.25 "), std::string::npos);
    EXPECT_NE(r.param.find("\n# --searchBound=1 "), std::string::npos);
  }
}

TEST(FunctionProgram, HelpAndErrors)
{
  const Result help = run(dirOf("help"), {"--help"});
  EXPECT_EQ(help.status, 1);
  EXPECT_NE(help.out.find("--searchStep:\tStep between two values during the neighbourhood exploration."),
            std::string::npos);
  EXPECT_NE(help.out.find("Configuration"), std::string::npos);
  EXPECT_EQ(help.param, ""); // no file on a help request

  struct Failure
  {
    const char* what;
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Failure> cases = {
    {"lower case", {"--selectionType=best"}, "[minimize_function]: the type of selection 'best' is not correct.\n"},
    {"zero step", {"--searchStep=0"},
     "[deviation_next][DeviationNext]: the step 0 cannot move the bound 1, the neighbourhood would never end.\n"},
    {"zero bound", {"--searchBound=0"},
     "[deviation_next][DeviationNext]: the step 0 cannot move the bound 0, the neighbourhood would never end.\n"},
  };
  for (const Failure& c : cases)
  {
    SCOPED_TRACE(c.what);
    const Result r = run(dirOf(c.what), c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out.find("Final affectation"), std::string::npos);
  }

  // "current_param" cannot be created where a directory of that name stands.
  const std::string dir = dirOf("blocked");
  ::mkdir(dir.c_str(), 0755);
  ::mkdir((dir + "/current_param").c_str(), 0755);
  const Result blocked = run(dir, {});
  EXPECT_EQ(blocked.status, 1);
  EXPECT_EQ(blocked.err, "[minimize_function]: the file current_param cannot be created.\n");
  EXPECT_EQ(blocked.out, "");
}

// A refused run leaves the parameter file of the last accepted one as it was,
// and says why in one line.
TEST(FunctionProgram, RefusalsKeepThePreviousParameterFile)
{
  const std::string dir = dirOf("kept");
  const Result first = run(dir, {"--searchStep=0.5"});
  ASSERT_EQ(first.status, 0) << first.err;
  struct Refusal
  {
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Refusal> cases = {
    {{"--selectionType=Worst"}, "[minimize_function]: the type of selection 'Worst' is not correct.\n"},
    {{"--searchStep=0"},
     "[deviation_next][DeviationNext]: the step 0 cannot move the bound 1, the neighbourhood would never end.\n"},
    {{"@missing.param"}, "Could not open response file: missing.param\n"},
    {{"@."}, "Could not open response file: . (not a regular file)\n"},
  };
  for (const Refusal& c : cases)
  {
    SCOPED_TRACE(c.args[0]);
    const Result r = run(dir, c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.param, first.param);
  }
}

// A parameter file that cannot be written whole is an error naming it.
TEST(FunctionProgram, WriteErrorOnTheParameterFile)
{
  const std::string dir = dirOf("full");
  ::mkdir(dir.c_str(), 0755);
  ::unlink((dir + "/current_param").c_str());
  ASSERT_EQ(::symlink("/dev/full", (dir + "/current_param").c_str()), 0);
  const std::string cmd = "cd '" + dir + "' && " + FLS_PROGRAM + " >out.txt 2>err.txt";
  const int rc = std::system(cmd.c_str());
  EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, 1);
  EXPECT_EQ(slurp(dir + "/err.txt"), "[minimize_function]: the file current_param could not be written.\n");
  EXPECT_EQ(slurp(dir + "/out.txt"), "");
}
