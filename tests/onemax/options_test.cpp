// How the tests' OneMax program reads its options, run as a process in a
// temporary folder of its own: values with spaces through a save and a
// restart, words that are no option, one parameter file, empty names, state
// files cut short and inputs that are not regular files. Each row checks the
// status, the one message and what the run used.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_run.h"

namespace
{
namespace fs = std::filesystem;

const std::string ending = " entered, type -h or --help to see available parameters\n";

// A folder of the test's own, the program's working directory.
struct Folder
{
  Folder()
  {
    char name[] = "/tmp/vy-options-XXXXXX";
    root = ::mkdtemp(name);
  }
  ~Folder() { fs::remove_all(root); }

  std::string path(const std::string& name) const { return root + "/" + name; }

  // Each argument passed as it stands, without a shell.
  Result run(const std::vector<std::string>& args) const
  {
    const std::string out = path(".out"), err = path(".err");
    const int status = execProgram(args, out, err, [&] {
      // Standard input a pipe that never ends, as "--Load=/dev/stdin" of a
      // command in a pipeline reads it.
      int in[2];
      return pipe(in) == 0 && dup2(in[0], 0) >= 0 && chdir(root.c_str()) == 0;
    });
    Result r{status, slurp(out), slurp(err)};
    fs::remove(out);
    fs::remove(err);
    return r;
  }

  std::string root;
};

// The parser's section of a state file.
std::string parserSection(const std::string& file)
{
  const std::string text = slurp(file);
  const std::string::size_type at = text.find("\\section{Parser}\n");
  if (at == std::string::npos)
    return "";
  return text.substr(at, text.find("\\section{", at + 1) - at);
}

struct OptionCase
{
  const char* what;
  std::function<void(const Folder&)> setup;
  std::vector<std::string> args;  // before "--maxGen=1 --printBestStat=0"
  int status;
  std::string out, err;           // the whole of each stream
  // What the run used, looked at in the folder afterwards.
  std::function<void(const Folder&)> used;
};

const auto nothing = [](const Folder&) {};

// A state saved with popSize 25, in "saved/generationsLastGen.sav".
void saveState(const Folder& f)
{
  const Result r = f.run({"--popSize=25", "--maxGen=1", "--printBestStat=0", "--saveFrequency=0",
                          "--resDir=saved"});
  ASSERT_EQ(r.status, 0) << r.err;
}

void noResults(const Folder& f) { EXPECT_FALSE(fs::exists(f.path("Res"))); }
} // namespace

TEST(OneMaxOptions, WordsFilesAndNames)
{
  const auto twoFiles = [](const Folder& f) {
    write(f.path("p1"), "--popSize=3\n");
    write(f.path("p2"), "--popSize=4\n");
  };
  const std::vector<OptionCase> cases = {
    // An argument is one option, its value whole; a folder "my" nearby is
    // left alone.
    {"value with a space", [](const Folder& f) {
       fs::create_directory(f.path("my"));
       write(f.path("my/chapter1.tex"), "text");
     },
     {"--resDir=my results", "--saveFrequency=0"}, 0, "", "", [](const Folder& f) {
       EXPECT_EQ(slurp(f.path("my/chapter1.tex")), "text");
       EXPECT_NE(parserSection(f.path("my results/generationsLastGen.sav")).find("\n--resDir=\"my results\" "),
                 std::string::npos);
     }},
    // A space for "=" leaves a word that is no option (and the option
    // without a value, which does not convert).
    {"long name, space, value", nothing, {"--popSize", "50"}, 1, "Unknown parameter: 50" + ending,
     "Warning: --popSize= does not convert; popSize keeps 20\n", noResults},
    {"short name, space, value", nothing, {"-P", "50"}, 1, "Unknown parameter: 50" + ending,
     "Warning: --popSize= does not convert; popSize keeps 20\n", noResults},
    {"stray word", nothing, {"results", "--saveFrequency=0"}, 1, "Unknown parameter: results" + ending, "",
     noResults},
    {"stray word, not stopping", nothing, {"results", "--stopOnUnknownParam=0"}, 0, "",
     "Warning: unknown parameter results ignored\n", nullptr},
    {"stray word in a file", [](const Folder& f) { write(f.path("p1"), "--popSize=3 # three\nthree\n"); },
     {"@p1"}, 1, "Unknown parameter: three (in p1)" + ending, "", noResults},
    // One parameter file; the second is refused before either is read.
    {"two files", twoFiles, {"@p1", "@p2", "--saveFrequency=0"}, 1, "",
     "Only one parameter file may be given: @p2 follows @p1\n", [](const Folder& f) {
       noResults(f);
       EXPECT_EQ(slurp(f.path("p2")), "--popSize=4\n");
     }},
    {"a missing second file", twoFiles, {"@p1", "@missing"}, 1, "",
     "Only one parameter file may be given: @missing follows @p1\n", noResults},
    {"a file naming another", [](const Folder& f) { write(f.path("p1"), "--popSize=3\n@missing2\n"); },
     {"@p1"}, 1, "", "A parameter file cannot name another: @missing2 (in p1)\n", noResults},
    // An empty name (a script's unset variable) is no name.
    {"empty resDir", nothing, {"--resDir=", "--saveFrequency=0"}, 1, "",
     "--resDir: an empty value names no file or folder\n", noResults},
    {"empty Load", nothing, {"--Load="}, 1, "", "--Load: an empty value names no file or folder\n", nullptr},
    {"empty Load by short name", nothing, {"-L"}, 1, "", "--Load: an empty value names no file or folder\n",
     nullptr},
    // A hand-written file: several options on a line, a quoted value.
    {"hand-written file", [](const Folder& f) {
       write(f.path("p1"), "--popSize=3 --resDir=\"two words\"   # a comment\n--saveFrequency=0\n");
     },
     {"@p1"}, 0, "", "", [](const Folder& f) {
       const std::string parser = parserSection(f.path("two words/generationsLastGen.sav"));
       EXPECT_NE(parser.find("\n--popSize=3 "), std::string::npos) << parser;
     }},
  };
  for (const OptionCase& c : cases)
  {
    SCOPED_TRACE(c.what);
    Folder f;
    c.setup(f);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--maxGen=1", "--printBestStat=0"});
    const Result r = f.run(args);
    EXPECT_EQ(r.status, c.status);
    if (c.status != 0)
      EXPECT_EQ(r.out, c.out);
    else
      EXPECT_NE(r.out.find("Best: "), std::string::npos);
    EXPECT_EQ(r.err, c.err);
    if (c.used)
      c.used(f);
  }
}

// A state file read as a parameter file (the repeat recipe) with its value
// holding a space, through a restart from it.
TEST(OneMaxOptions, ValueWithSpacesThroughSaveAndRestart)
{
  Folder f;
  const std::string dir = "my results", saved = dir + "/generationsLastGen.sav";
  Result r = f.run({"--resDir=" + dir, "--popSize=7", "--maxGen=2", "--saveFrequency=0", "--printBestStat=0"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string first = parserSection(f.path(saved));
  r = f.run({"@" + saved, "--Load=" + saved, "--maxGen=1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The restart read the folder whole and wrote its state there again.
  EXPECT_EQ(parserSection(f.path(saved)).find("\n--resDir=\"my results\" "), first.find("\n--resDir=\"my results\" "));
  EXPECT_NE(parserSection(f.path(saved)).find("\n--popSize=7 "), std::string::npos);
  EXPECT_FALSE(fs::exists(f.path("my")));
}

// A state file cut anywhere in its parser's section, or after it, is
// refused as a parameter file, as --Load refuses it; whole, it reads.
TEST(OneMaxOptions, CutStateFileIsRefusedAsParameterFile)
{
  Folder f;
  saveState(f);
  const std::string text = slurp(f.path("saved/generationsLastGen.sav"));
  const std::string::size_type at = text.find("--popSize=25");
  ASSERT_NE(at, std::string::npos);
  // Cut after "--popSize=2", after the parser's section, and before the
  // last line end.
  for (const std::string::size_type size :
       {at + std::string("--popSize=2").size(), text.find("\\section{", at), text.size() - 1})
  {
    SCOPED_TRACE(size);
    write(f.path("cut.sav"), text.substr(0, size));
    const Result r = f.run({"@cut.sav", "--maxGen=1", "--printBestStat=0"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Could not open response file: cut.sav (a state file cut short: it does not end with "
                     "the line \\end{state})\n");
    EXPECT_EQ(r.out, "");
  }
  write(f.path("whole.sav"), text);
  const Result r = f.run({"@whole.sav", "--maxGen=1", "--printBestStat=0", "--resDir=again", "--saveFrequency=0"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(parserSection(f.path("again/generationsLastGen.sav")).find("\n--popSize=25 "), std::string::npos);
}

// Inputs read by name that are not regular files: refused at once with the
// reader's message, instead of blocking (a FIFO) or reading without end (a
// device); a link to a regular file is followed.
TEST(OneMaxOptions, InputsThatAreNotRegularFiles)
{
  Folder f;
  saveState(f);
  ASSERT_EQ(mkfifo(f.path("fifo").c_str(), 0600), 0);
  fs::create_symlink("fifo", f.path("fifo-link"));
  fs::create_directory(f.path("folder"));
  const std::string atRefusal = "Could not open response file: ";
  const std::string loadRefusal = "vyState: could not open state file ";
  const std::vector<std::string> names = {"fifo", "fifo-link", "/dev/zero", "/dev/stdin", "folder"};
  for (const std::string& name : names)
  {
    SCOPED_TRACE(name);
    Result r = f.run({"@" + name, "--maxGen=1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, atRefusal + name + " (not a regular file)\n");
    r = f.run({"--Load=" + name, "--maxGen=1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, loadRefusal + name + " (not a regular file)\n");
  }
  fs::create_symlink("saved/generationsLastGen.sav", f.path("linked.sav"));
  const Result r = f.run({"@linked.sav", "--Load=linked.sav", "--maxGen=1", "--printBestStat=0",
                          "--resDir=again", "--saveFrequency=0"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(parserSection(f.path("again/generationsLastGen.sav")).find("\n--popSize=25 "), std::string::npos);
}
