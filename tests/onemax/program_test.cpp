// The tests' OneMax program as a separate process: help, a run, restart
// from a saved state, repeating a run from its state file, bad values.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_run.h"

namespace
{
// A name of the running test's own, for its directories and files.
std::string unique(const std::string& suffix)
{
  // There is no current test info outside a running test, so this may only be called from within a
  // test body.
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string("prog-") + info->name() + "-" + suffix;
}

Result run(const std::vector<std::string>& args)
{
  // The counter lives across calls, so several runs in one test write to separate files, such as
  // call1.out and call2.out.
  static int n = 0;
  const std::string base = unique("call" + std::to_string(++n));
  std::string cmd = ONEMAX_PROGRAM;
  // Single quotes keep the shell from interpreting the parentheses in values such as
  // DetTour(5000000000). An argument must therefore not contain a single quote itself.
  for (const std::string& a : args)
    cmd += " '" + a + "'";
  cmd += " >" + base + ".out 2>" + base + ".err";
  const int rc = std::system(cmd.c_str());
  Result r;
  // The value from std::system is a wait status, not an exit code. WEXITSTATUS has a meaning only
  // when WIFEXITED holds.
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.out = slurp(base + ".out");
  r.err = slurp(base + ".err");
  return r;
}

// As run, under a file-size limit of `limit` bytes whose signal is ignored,
// so that a write past it fails instead of ending the program; standard
// output goes to /dev/null, which no limit reaches.
Result runLimited(const std::vector<std::string>& args, rlim_t limit)
{
  static int n = 0;
  const std::string err = unique("limited" + std::to_string(++n)) + ".err";
  Result r;
  r.status = execProgram(args, "/dev/null", err, [&] {
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit l;
    l.rlim_cur = l.rlim_max = limit;
    return setrlimit(RLIMIT_FSIZE, &l) == 0;
  });
  r.err = slurp(err);
  return r;
}

// Runs a shell script in dir with SIGXFSZ at its default action, as a plain
// shell leaves it (a test's own disposition would otherwise be inherited);
// $P is the program.
Result runShell(const std::string& dir, const std::string& script)
{
  const pid_t pid = fork();
  if (pid == 0)
  {
    std::signal(SIGXFSZ, SIG_DFL);
    if (chdir(dir.c_str()) != 0 || setenv("P", ONEMAX_PROGRAM, 1) != 0)
      _exit(126);
    const std::string full = "exec >out.txt 2>err.txt; " + script;
    execl("/bin/sh", "sh", "-c", full.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int rc = 0;
  waitpid(pid, &rc, 0);
  Result r;
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : WIFSIGNALED(rc) ? 128 + WTERMSIG(rc) : -1;
  r.out = slurp(dir + "/out.txt");
  r.err = slurp(dir + "/err.txt");
  return r;
}

std::size_t count(const std::string& text, const std::string& word)
{
  std::size_t n = 0;
  for (std::string::size_type at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    ++n;
  return n;
}

// The sections of a state file by name.
std::map<std::string, std::string> sections(const std::string& file)
{
  std::map<std::string, std::string> result;
  std::istringstream in(slurp(file));
  std::string line, name;
  while (std::getline(in, line))
  {
    // The prefix is 9 characters long. For \section{vyPop} the brace closes at index 14, so 14 - 9
    // = 5 characters give the name vyPop. Lines before the first header belong to no section and
    // are dropped.
    if (line.rfind("\\section{", 0) == 0)
      name = line.substr(9, line.find('}') - 9);
    else if (!name.empty())
      result[name] += line + "\n";
  }
  return result;
}

std::string bestLine(const std::string& out)
{
  // The leading newline ties the match to the start of a line, so the word Best in the column
  // header is not taken. The result excludes both newlines and is empty when there is no such
  // line.
  const std::string::size_type at = out.find("\nBest: ");
  return at == std::string::npos ? "" : out.substr(at + 1, out.find('\n', at + 1) - at - 1);
}

// Population and generator of two state files are the same.
void expectSameRun(const std::string& a, const std::string& b)
{
  auto sa = sections(a), sb = sections(b);
  // Indexing a map with an absent name yields an empty string, so two files without a population
  // would compare equal. This check rules that out.
  ASSERT_FALSE(sa["vyPop"].empty()) << a;
  EXPECT_EQ(sa["vyPop"], sb["vyPop"]);
  EXPECT_EQ(sa["Mersenne-Twister"], sb["Mersenne-Twister"]);
}
} // namespace

TEST(OneMaxProgram, HelpAndUnknownOptions)
{
  const Result help = run({"--help"});
  EXPECT_EQ(help.status, 1);
  EXPECT_NE(help.out.find("Usage: "), std::string::npos);
  EXPECT_NE(help.out.find("--maxGen:\tMaximum number of generations () = none)"), std::string::npos);
  EXPECT_EQ(help.err, "");

  const Result unknown = run({"--nope=1", "--maxGen=1"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.out,
            "Unknown parameter: --nope entered, type -h or --help to see available parameters\n");

  // A parameter file that cannot be read, or a folder: one line, status 1.
  for (const std::string& file : {std::string("no-such.param"), std::string(".")})
  {
    const Result r = run({"@" + file});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Could not open response file: " + file
                       + (file == "." ? " (not a regular file)\n" : "\n"));
    EXPECT_EQ(r.out, "");
  }
}

TEST(OneMaxProgram, RunsAndPrintsTheBest)
{
  const Result r = run({"--seed=3", "--maxGen=5"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Gen.\tEval. \tTime\tBest \tAverage & Stdev");
  EXPECT_NE(r.out.find("STOP in vyGenContinue: Reached maximum number of generations [5/5]"),
            std::string::npos);
  // regex_match must cover the whole line: the fitness, two spaces, the size 100, then 100 bits
  // with a space before each, and a final space.
  EXPECT_TRUE(std::regex_match(bestLine(r.out), std::regex("Best: [0-9]+  100( [01]){100} ")))
    << bestLine(r.out);
}

// k saved generations and m more, restarted from the state file, end where
// an uninterrupted run of k + m generations ends; the state file given as
// parameter file repeats the run it comes from.
TEST(OneMaxProgram, RestartAndRepeat)
{
  const std::string a = unique("a"), b = unique("b"), c = unique("c"), d = unique("d");
  const std::vector<std::string> common = {"--seed=3", "--saveFrequency=0", "--printBestStat=0"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = common;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  const Result ra = run(with({"--maxGen=10", "--resDir=" + a}));
  ASSERT_EQ(ra.status, 0) << ra.err;
  const std::string saved = a + "/generationsLastGen.sav";
  ASSERT_TRUE(exists(saved));

  const Result rb = run({"@" + saved, "--Load=" + saved, "--maxGen=5", "--resDir=" + b});
  ASSERT_EQ(rb.status, 0) << rb.err;
  // Every value the program wrote into its state reads back as it stands.
  EXPECT_EQ(rb.err.find("Warning"), std::string::npos) << rb.err;
  const Result rc = run(with({"--maxGen=15", "--resDir=" + c}));
  ASSERT_EQ(rc.status, 0) << rc.err;
  expectSameRun(b + "/generationsLastGen.sav", c + "/generationsLastGen.sav");
  EXPECT_EQ(bestLine(rb.out), bestLine(rc.out));
  EXPECT_NE(bestLine(rb.out), "");

  const Result rd = run({"@" + saved, "--resDir=" + d});
  ASSERT_EQ(rd.status, 0) << rd.err;
  expectSameRun(saved, d + "/generationsLastGen.sav");
  EXPECT_EQ(bestLine(rd.out), bestLine(ra.out));
}

// A clock seed shows in the state file as a comment; given with --seed it
// repeats the run.
TEST(OneMaxProgram, ClockSeedRepeatedWithSeed)
{
  const std::string e = unique("e"), f = unique("f");
  const std::vector<std::string> common = {"--maxGen=3", "--saveFrequency=0", "--printBestStat=0"};
  std::vector<std::string> args = common;
  args.push_back("--resDir=" + e);
  const Result re = run(args);
  ASSERT_EQ(re.status, 0) << re.err;
  std::smatch m;
  // The section is copied into a named string because the match results point into it and are
  // still read further down.
  const std::string parser = sections(e + "/generationsLastGen.sav")["Parser"];
  ASSERT_TRUE(std::regex_search(parser, m, std::regex("\n# --seed=([0-9]+) ")));
  args = common;
  args.insert(args.end(), {"--resDir=" + f, "--seed=" + m[1].str()});
  const Result rf = run(args);
  ASSERT_EQ(rf.status, 0) << rf.err;
  expectSameRun(e + "/generationsLastGen.sav", f + "/generationsLastGen.sav");
}

// A continued run whose final save does not fit under the file-size limit
// says so, ends with status 1, and leaves the state it started from whole.
TEST(OneMaxProgram, FailedSaveKeepsThePreviousStateAndEndsNonZero)
{
  const std::string a = unique("a");
  const Result ra = run({"--seed=3", "--maxGen=5", "--saveFrequency=0", "--printBestStat=0", "--resDir=" + a});
  ASSERT_EQ(ra.status, 0) << ra.err;
  const std::string saved = a + "/generationsLastGen.sav";
  const std::string before = slurp(saved);
  ASSERT_GT(before.size(), 4096u);

  const Result limited =
    runLimited({"@" + saved, "--Load=" + saved, "--maxGen=3", "--resDir=" + a, "--eraseDir=0"}, 4096);
  EXPECT_EQ(limited.status, 1);
  EXPECT_EQ(count(limited.err, "vyState: could not save the state to " + saved), 1u) << limited.err;
  EXPECT_EQ(slurp(saved), before);
  EXPECT_EQ(std::system(("ls " + a + " | grep -q '[.]part'").c_str()) == 0, false) << "a temporary left";
}

// A write error on best.xg (a 1 KiB limit reached in the middle of a line)
// is reported once, naming the file, with status 1; best.xg as a link (here
// to /dev/full) is refused, never written through.
TEST(OneMaxProgram, MonitorWriteErrorsEndNonZero)
{
  const std::string full = unique("full");
  std::filesystem::remove_all(full);
  mkdir(full.c_str(), 0755);
  ASSERT_EQ(symlink("/dev/full", (full + "/best.xg").c_str()), 0);
  const Result r = run({"--seed=3", "--maxGen=5", "--fileBestStat=1", "--printBestStat=0",
                        "--resDir=" + full, "--eraseDir=0"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(count(r.err, "best.xg"), 1u) << r.err;
  // A link where an output goes is refused before the run, not written through.
  EXPECT_NE(r.err.find("\"" + full + "/best.xg\" is a link"), std::string::npos) << r.err;

  const std::string cut = unique("cut");
  const Result l =
    runLimited({"--seed=3", "--maxGen=200", "--fileBestStat=1", "--printBestStat=0", "--resDir=" + cut}, 1024);
  EXPECT_EQ(l.status, 1);
  EXPECT_EQ(count(l.err, "best.xg"), 1u) << l.err;
  EXPECT_NE(l.err.find("Could not write to " + cut + "/best.xg"), std::string::npos) << l.err;
  EXPECT_EQ(slurp(cut + "/best.xg").size(), 1024u);

  // Standard output is an output file too.
  const int rc = std::system((std::string(ONEMAX_PROGRAM) + " --seed=3 --maxGen=5 --printBestStat=1 --resDir=" +
                              unique("stdout") + " >/dev/full 2>" + unique("stdout") + ".err").c_str());
  EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, 1);
  const std::string err = slurp(unique("stdout") + ".err");
  EXPECT_EQ(count(err, "Could not write to standard output"), 1u) << err;
}

// Every write that is lost ends the program with one message naming the
// output and status 1, under a plain shell's file-size limit too (its signal
// not ignored); no temporary is left. (A later save that goes through does
// not hide an earlier one that failed: StateTest.AnyFailedSaveMakesTheStatusNonZero;
// a folder standing where a save goes is now refused before the run:
// OneMaxResultFolder.HostileEntriesAtOutputNames.)
TEST(OneMaxProgram, LostWritesEndWithStatusOne)
{
  struct Lost
  {
    const char* what;
    std::string script, err;
  };
  const std::string run3 = "$P --seed=3 --maxGen=3 --printBestStat=0 --resDir=R ";
  const std::vector<Lost> cases = {
    {"the last save past ulimit -f", "ulimit -f 4; " + run3 + "--popSize=100 --saveFrequency=0",
     "vyState: could not save the state to R/generationsLastGen.sav (File too large)\n"},
    {"best.xg past ulimit -f", "ulimit -f 1; $P --seed=3 --maxGen=200 --printBestStat=0 --resDir=R --fileBestStat=1",
     "vyFileMonitor: Could not write to R/best.xg\n"},
    {"standard output on a full disk", run3 + ">/dev/full", "could not write standard output\n"},
  };
  for (const Lost& c : cases)
  {
    SCOPED_TRACE(c.what);
    char tmpl[] = "/tmp/vy-lost-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const Result r = runShell(dir, c.script);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_NE(std::system(("ls -A " + dir + "/R 2>/dev/null | grep -q '[.]part'").c_str()), 0)
      << "a temporary left";
    std::filesystem::remove_all(dir);
  }
}

// What the run creates in the result folder is never reached through a
// link left there nor opened as a FIFO (which would block the run): the
// file outside the folder stays as it was, and the run ends.
TEST(OneMaxProgram, OutputsNeverGoThroughALinkNorIntoAFifo)
{
  struct Hostile
  {
    const char* what;
    std::string setup, args;
    int status;
    std::string err;  // said, when the run is refused
  };
  const std::vector<Hostile> cases = {
    {"best.xg a link", "ln -s ../victim R/best.xg", "--fileBestStat=1 --eraseDir=0", 1, "R/best.xg"},
    {"best.xg a FIFO", "mkfifo R/best.xg", "--fileBestStat=1 --eraseDir=0", 1, "R/best.xg"},
    // The temporary's name of old: each save now makes a fresh one.
    {"a link at <save>.part", "ln -s ../victim R/generationsLastGen.sav.part", "--saveFrequency=0", 0, ""},
  };
  for (const Hostile& c : cases)
  {
    SCOPED_TRACE(c.what);
    char tmpl[] = "/tmp/vy-hostile-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const Result r = runShell(dir, "echo victim >victim; mkdir R; " + c.setup +
                                     "; timeout 60 $P --seed=3 --maxGen=3 --printBestStat=0 --resDir=R " + c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    if (!c.err.empty())
    {
      EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    EXPECT_EQ(slurp(dir + "/victim"), "victim\n");
    if (c.status == 0)
    {
      struct stat st;
      ASSERT_EQ(lstat((dir + "/R/generationsLastGen.sav").c_str(), &st), 0);
      EXPECT_TRUE(S_ISREG(st.st_mode));
    }
    std::filesystem::remove_all(dir);
  }
}

// VY_SYNC_SAVES chooses which counted saves are synced ("all", the default,
// or "last"); the saves are the same either way, and any other value is
// refused before the run, the folder left unmade.
TEST(OneMaxProgram, SyncOfTheCountedSaves)
{
  struct Sync
  {
    std::string setting;
    int status;
    std::string err;
  };
  const std::vector<Sync> cases = {
    {"", 0, ""},
    {"VY_SYNC_SAVES=all", 0, ""},
    {"VY_SYNC_SAVES=last", 0, ""},
    {"VY_SYNC_SAVES=", 1,
     "vyCountedStateSaver: VY_SYNC_SAVES must be \"all\" or \"last\", while a value of \"\" was given\n"},
    {"VY_SYNC_SAVES='last '", 1,
     "vyCountedStateSaver: VY_SYNC_SAVES must be \"all\" or \"last\", while a value of \"last \" was given\n"},
  };
  std::string first;
  for (const Sync& c : cases)
  {
    SCOPED_TRACE(c.setting);
    char tmpl[] = "/tmp/vy-sync-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const Result r =
      runShell(dir, "unset VY_SYNC_SAVES; " + c.setting + " $P --seed=3 --maxGen=4 --printBestStat=0 --saveFrequency=2 --resDir=R");
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    if (c.status == 0)
    {
      const std::string saved = slurp(dir + "/R/generationsLastGen.sav");
      EXPECT_TRUE(exists(dir + "/R/generations2.sav") && exists(dir + "/R/generations4.sav"));
      if (first.empty())
        first = saved;
      EXPECT_EQ(saved, first);
    }
    else
      EXPECT_FALSE(exists(dir + "/R"));
    std::filesystem::remove_all(dir);
  }
}

TEST(OneMaxProgram, BadValuesEndBeforeRunning)
{
  struct Bad
  {
    const char* what;
    std::vector<std::string> args;
    std::string err;
    bool early; // refused by the population or criterion builder
  };
  const std::vector<Bad> cases = {
    {"popSize 0", {"--popSize=0"}, "popSize: a population needs at least one individual\n", true},
    {"no criterion", {"--maxGen=0"}, "You MUST provide a stopping criterion\n", true},
    {"missing Load", {"--Load=nowhere.sav"}, "vyState: could not open state file nowhere.sav\n", true},
    {"selection", {"--selection=detTour"}, "Invalid selection: detTour\n", false},
    {"short S", {"-S5"}, "Invalid selection: 5\n", false},
    {"replacement", {"-R=SSGA"}, "Invalid replacement: SSGA\n", false},
    {"size", {"--selection=DetTour(5000000000)"},
     "selection: the argument 5000000000 of DetTour does not fit an unsigned 32-bit integer\n", false},
    {"nbOffspring", {"-O=10x"}, "nbOffspring: Bad number read in vyHowMany::readFrom: \"10x\"\n", false},
    {"Sharing", {"--selection=Sharing(1)"},
     "You didn't specify a distance when calling make_algo_scalar and using sharing\n", false},
  };
  for (const Bad& c : cases)
  {
    SCOPED_TRACE(c.what);
    const std::string dir = unique(std::to_string(&c - cases.data()));
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--fileBestStat=1", "--resDir=" + dir});
    const Result r = run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out.find("Best: "), std::string::npos);
    // Early or late, a refused run makes no results folder.
    EXPECT_FALSE(exists(dir)) << (c.early ? "early" : "late");
  }
}

// A number or bool that does not convert, whole, is reported on one line and
// the value kept; the run goes on with it, as its state file records.
TEST(OneMaxProgram, ValuesThatDoNotConvertAreReported)
{
  struct Bad
  {
    std::string word, warning;
    std::string used;  // the option's line in the state, as the run used it
  };
  const auto kept = [](const std::string& word, const std::string& name, const std::string& value) {
    return "Warning: " + word + " does not convert; " + name + " keeps " + value + "\n";
  };
  const std::vector<Bad> cases = {
    {"--popSize=-3", kept("--popSize=-3", "popSize", "20"), "--popSize=20 "},
    {"--popSize=abc", kept("--popSize=abc", "popSize", "20"), "--popSize=20 "},
    {"--popSize=4294967296", kept("--popSize=4294967296", "popSize", "20"), "--popSize=20 "},
    {"--targetFitness=nan", kept("--targetFitness=nan", "targetFitness", "0"), "--targetFitness=0 "},
    {"--maxEval=inf", kept("--maxEval=inf", "maxEval", "0"), "--maxEval=0 "},
    {"--printPop=yes", kept("--printPop=yes", "printPop", "0"), "--printPop=0 "},
    // Numbers that convert only in part were read as the number they begin
    // with (1, 12, 5, 0, 2, 1, 5).
    {"--popSize=1e3", kept("--popSize=1e3", "popSize", "20"), "--popSize=20 "},
    {"--popSize=12abc", kept("--popSize=12abc", "popSize", "20"), "--popSize=20 "},
    {"--popSize=5.5", kept("--popSize=5.5", "popSize", "20"), "--popSize=20 "},
    {"--popSize=0x10", kept("--popSize=0x10", "popSize", "20"), "--popSize=20 "},
    {"--maxGen=2x", kept("--maxGen=2x", "maxGen", "100"), "--maxGen=100 "},
    {"-G=2x", kept("--maxGen=2x", "maxGen", "100"), "--maxGen=100 "},
    {"--eraseDir=1x", kept("--eraseDir=1x", "eraseDir", "1"), "--eraseDir=1 "},
    {"--targetFitness=5abc", kept("--targetFitness=5abc", "targetFitness", "0"), "--targetFitness=0 "},
    {"--popSize=+6", "", "--popSize=6 "},
  };
  for (const Bad& c : cases)
  {
    SCOPED_TRACE(c.word);
    const std::string dir = unique(std::to_string(&c - cases.data()));
    const Result r = run({"--maxGen=2", "--printBestStat=0", "--saveFrequency=0", "--resDir=" + dir, c.word});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, c.warning);
    EXPECT_NE(r.out.find("Best: "), std::string::npos);
    const std::string parser = sections(dir + "/generationsLastGen.sav")["Parser"];
    EXPECT_NE(parser.find("\n" + c.used), std::string::npos) << parser;
  }
}
