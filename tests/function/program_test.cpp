// The program function-local-search: its parameter file, output, help and
// errors, each run in a directory of its own.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{
// Starts the program through the shell and compares what it leaves behind, character for character
// in most checks: exit status, both output streams and the current_param file. A test asks dirOf()
// for a directory name built from its own name, run() creates and enters that directory, and the
// finished process is read back into one of these structs. Because the directories differ, one
// case does not overwrite another's files. Expected texts are spelled out in full, so a changed
// word in the program's messages fails here.
struct Result
{
  int status;
  std::string out, err, param;
};

// A file that cannot be opened gives an empty string, not an error. The help case relies on this
// when it expects an empty param.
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
  // The redirections apply after the cd, so out.txt and err.txt land inside dir, and FLS_PROGRAM
  // is resolved from there too. Single quotes keep names with spaces whole, as in
  // 'fls-HelpAndErrors-lower case'; neither dir nor an argument may contain a single quote itself.
  std::string cmd = "cd '" + dir + "' && " + FLS_PROGRAM;
  for (const std::string& a : args)
    cmd += " '" + a + "'";
  cmd += " >out.txt 2>err.txt";
  const int rc = std::system(cmd.c_str());
  Result r;
  // -1 lies outside the exit codes 0 to 255, so an abnormal end cannot match an expected status.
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

// The raw string starts with a line break, so the expected file starts with an empty line. A
// leading "# " marks a parameter left at its default.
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

// Three capture groups per use. The pattern is used twice in one expression, so groups 1 to 3 are
// the initial x1, x2 and value, and 4 to 6 the final ones.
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
    // The line break before the name and the blank after the value pin the whole entry: a line
    // still commented out with "# " would not match, nor would a longer value such as 0.255 for
    // 0.25.
    EXPECT_NE(r.param.find("\n--selectionType=" + std::string(type) + " "), std::string::npos);
    EXPECT_NE(r.param.find("\n--searchStep=0.25 "), std::string::npos);
    EXPECT_NE(r.param.find("\n# --searchBound=1 "), std::string::npos);
  }
}

TEST(FunctionProgram, HelpAndErrors)
{
  const Result help = run(dirOf("help"), {"--help"});
  // A help request ends with status 1, the same as an error, so the text on standard output is
  // what tells them apart.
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
    // The run must stop before a result is printed, whichever stage refused the parameter.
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

// Runs the program in dir with SIGXFSZ at its default action, as a plain
// shell leaves it, under a file-size limit of `limit` bytes (none if
// negative), standard output to `out`; standard error comes back through a
// pipe, which no limit reaches. Returns the status, 128 + the signal when
// killed by one.
int runRaw(const std::string& dir, long limit, const std::string& out, std::string& err)
{
  int fds[2];
  if (pipe(fds) != 0)
    return -1;
  const pid_t pid = fork();
  if (pid == 0)
  {
    close(fds[0]);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (chdir(dir.c_str()) != 0 || o < 0 || dup2(o, 1) < 0 || dup2(fds[1], 2) < 0)
      _exit(126);
    std::signal(SIGXFSZ, SIG_DFL);
    if (limit >= 0)
    {
      struct rlimit l;
      l.rlim_cur = l.rlim_max = static_cast<rlim_t>(limit);
      setrlimit(RLIMIT_FSIZE, &l);
    }
    execl(FLS_PROGRAM, FLS_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  char buf[512];
  ssize_t n;
  err.clear();
  while ((n = read(fds[0], buf, sizeof buf)) > 0)
    err.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int rc = 0;
  waitpid(pid, &rc, 0);
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : WIFSIGNALED(rc) ? 128 + WTERMSIG(rc) : -1;
}

// A parameter file that cannot be written whole (a file-size limit, its
// signal not ignored) is an error naming it, and the previous file stays
// whole; a link at its name is replaced, never written through. Standard
// output that cannot be written ends the program with status 1.
TEST(FunctionProgram, LostWritesEndWithStatusOne)
{
  struct Lost
  {
    const char* what;
    long limit;
    bool link;  // current_param a link to /dev/full
    std::string out;
    int status;
    std::string err;
    bool kept;  // the previous current_param stays as it was
  };
  const std::vector<Lost> cases = {
    {"ulimit -f 0", 0, false, "/dev/null", 1, "[minimize_function]: the file current_param could not be written.\n",
     true},
    {"a link to /dev/full", -1, true, "/dev/null", 0, "", false},
    {"standard output on a full disk", -1, false, "/dev/full", 1, "could not write standard output\n", false},
  };
  for (const Lost& c : cases)
  {
    SCOPED_TRACE(c.what);
    char tmpl[] = "/tmp/vy-fls-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const Result first = run(dir, {"--searchStep=0.5"});
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_GT(first.param.size(), 500u);
    if (c.link)
    {
      ASSERT_EQ(::unlink((dir + "/current_param").c_str()), 0);
      ASSERT_EQ(::symlink("/dev/full", (dir + "/current_param").c_str()), 0);
    }
    std::string err;
    EXPECT_EQ(runRaw(dir, c.limit, c.out, err), c.status);
    EXPECT_EQ(err, c.err);
    if (c.kept)
    {
      EXPECT_EQ(slurp(dir + "/current_param"), first.param);
    }
    else
    {
      EXPECT_EQ(slurp(dir + "/current_param"), defaultParam);
      struct stat st;
      ASSERT_EQ(lstat((dir + "/current_param").c_str(), &st), 0);
      EXPECT_TRUE(S_ISREG(st.st_mode));
    }
    EXPECT_NE(std::system(("ls -A " + dir + " | grep -q '[.]part'").c_str()), 0) << "a temporary left";
    EXPECT_EQ(std::system(("rm -rf " + dir).c_str()), 0);
  }
}
