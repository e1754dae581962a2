// What the tests' OneMax program does with its results folder, run as a
// process in a temporary tree of its own (HOME pointed into it too): which
// files survive and how it ends, for folders it must refuse, runs that do
// not go ahead, and a restart into the folder it loads from.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_util.h"

namespace
{
namespace fs = std::filesystem;

void write(const std::string& path, const std::string& text) { std::ofstream(path.c_str()) << text; }

// root/work is the working directory, root/home the home folder; each holds
// files of its own, and work/Res an old result and a hidden file.
struct Tree
{
  Tree()
  {
    char name[] = "/tmp/vy-resdir-XXXXXX";
    root = ::mkdtemp(name);
    work = root + "/work";
    home = root + "/home";
    fs::create_directories(work + "/Res");
    fs::create_directories(home);
    write(root + "/top.txt", "top");
    write(work + "/mine.txt", "mine");
    write(work + "/.dot", "dot");
    write(home + "/h.txt", "h");
    write(work + "/Res/old.txt", "old");
    write(work + "/Res/.hidden", "hidden");
  }
  ~Tree() { fs::remove_all(root); }

  Result run(const std::vector<std::string>& args) const
  {
    std::string cmd = "cd '" + work + "' && HOME='" + home + "' " + ONEMAX_PROGRAM;
    for (const std::string& a : args)
      cmd += " '" + a + "'";
    cmd += " >'" + root + "/out' 2>'" + root + "/err'";
    const int rc = std::system(cmd.c_str());
    return Result{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(root + "/out"), slurp(root + "/err")};
  }

  std::string root, work, home;
};

struct FolderCase
{
  const char* what;
  std::function<void(const Tree&)> setup;
  std::vector<std::string> args;  // after "--maxGen=2 --printBestStat=0"
  int status;
  std::vector<std::string> survive;  // relative to root
  std::vector<std::string> absent;
  std::string err;                   // found in standard error ("" = none expected)
};

const std::string waysOut = "give the results a folder of their own, or --eraseDir=0";

// Every file the tree starts with.
const std::vector<std::string> allFiles = {"top.txt", "work/mine.txt", "work/.dot", "home/h.txt",
                                           "work/Res/old.txt", "work/Res/.hidden"};
} // namespace

TEST(OneMaxResultFolder, WhatSurvivesAndHowTheProgramEnds)
{
  const auto none = [](const Tree&) {};
  const std::vector<FolderCase> cases = {
    // The folders whose emptying would destroy the user's files.
    {"working directory", none, {"--resDir=.", "--fileBestStat=1"}, 1, allFiles, {"work/best.xg"},
     "\".\" (" + std::string("@work") + ") is the working directory"},
    {"its parent", none, {"--resDir=..", "--saveFrequency=0"}, 1, allFiles,
     {"generationsLastGen.sav"}, "holds the working directory, whose files would all be removed: " + waysOut},
    {"home folder", none, {"--resDir=@home", "--fileBestStat=1"}, 1, allFiles, {"home/best.xg"},
     "is the home folder"},
    {"home folder by a relative name", none, {"--resDir=../home/", "--fileBestStat=1"}, 1, allFiles,
     {"home/best.xg"}, "is the home folder"},
    // The way out: the same folder without erasing.
    {"working directory kept", none, {"--resDir=.", "--fileBestStat=1", "--eraseDir=0"}, 0,
     {"top.txt", "work/mine.txt", "work/.dot", "work/best.xg"}, {}, ""},
    // Folders that cannot be prepared end the program before the run.
    {"a link", [](const Tree& t) {
       fs::create_directories(t.root + "/elsewhere");
       write(t.root + "/elsewhere/e.txt", "e");
       fs::create_directory_symlink("../elsewhere", t.work + "/linked");
     },
     {"--resDir=linked", "--fileBestStat=1"}, 1, {"elsewhere/e.txt"}, {"elsewhere/best.xg"}, "a link is refused"},
    {"a plain file", [](const Tree& t) { write(t.work + "/plain", "plain"); }, {"--resDir=plain", "--saveFrequency=0"},
     1, {"work/plain"}, {}, "not a directory"},
    {"under a file", [](const Tree& t) { write(t.work + "/plain", "plain"); },
     {"--resDir=plain/sub", "--fileBestStat=1"}, 1, {"work/plain"}, {}, "a path under a file is refused"},
    // Runs that do not go ahead leave the folder as it was.
    {"help", none, {"--help", "--fileBestStat=1"}, 1, allFiles, {"work/Res/best.xg"}, ""},
    {"unknown option", none, {"--bogus=1", "--fileBestStat=1"}, 1, allFiles, {"work/Res/best.xg"}, ""},
    {"refused value", none, {"--selection=Bogus", "--fileBestStat=1", "--saveFrequency=0"}, 1, allFiles,
     {"work/Res/best.xg", "work/Res/generationsLastGen.sav"}, "Bogus"},
    // A run that goes ahead empties its own folder, hidden files too, and
    // spares the parameter file it read.
    {"run", [](const Tree& t) { write(t.work + "/Res/run.param", "--fileBestStat=1\n"); },
     {"@Res/run.param"}, 0, {"work/Res/best.xg", "work/Res/run.param", "work/mine.txt"},
     {"work/Res/old.txt", "work/Res/.hidden"}, ""},
  };
  for (const FolderCase& c : cases)
  {
    SCOPED_TRACE(c.what);
    const Tree tree;
    c.setup(tree);
    std::vector<std::string> args = {"--maxGen=2", "--printBestStat=0"};
    for (std::string a : c.args)
    {
      for (const char* name : {"@work", "@home"})
        if (a.find(name) != std::string::npos)
          a.replace(a.find(name), std::string(name).size(), name == std::string("@work") ? tree.work : tree.home);
      args.push_back(a);
    }
    const Result r = tree.run(args);
    EXPECT_EQ(r.status, c.status) << r.err;
    for (const std::string& f : c.survive)
      EXPECT_TRUE(exists(tree.root + "/" + f)) << f << " is gone";
    for (const std::string& f : c.absent)
      EXPECT_FALSE(exists(tree.root + "/" + f)) << f << " was created";
    std::string expected = c.err;
    if (expected.find("@work") != std::string::npos)
      expected.replace(expected.find("@work"), 5, tree.work);
    if (!expected.empty())
    {
      EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
    }
    if (c.status != 0)
    {
      EXPECT_EQ(r.out.find("Best: "), std::string::npos) << "ran anyway";
    }
  }
}

// Restarting into the folder the state is loaded from: a refused restart
// keeps the state file whole, an accepted one reads it and saves again.
TEST(OneMaxResultFolder, RestartIntoTheSameFolder)
{
  const Tree tree;
  const Result first = tree.run({"--maxGen=2", "--printBestStat=0", "--saveFrequency=0", "--seed=5"});
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string state = tree.work + "/Res/generationsLastGen.sav";
  const std::string saved = slurp(state);
  ASSERT_FALSE(saved.empty());

  const std::vector<std::string> restart = {"@Res/generationsLastGen.sav", "--Load=Res/generationsLastGen.sav"};
  for (const char* bad : {"--bogus=1", "--selection=Bogus", "--help"})
  {
    SCOPED_TRACE(bad);
    std::vector<std::string> args = restart;
    args.push_back(bad);
    const Result r = tree.run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(slurp(state), saved);
  }

  write(tree.work + "/Res/stale.txt", "stale");
  std::vector<std::string> args = restart;
  args.push_back("--maxGen=3");
  const Result again = tree.run(args);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_TRUE(exists(state));
  EXPECT_NE(slurp(state), saved);
  EXPECT_FALSE(exists(tree.work + "/Res/stale.txt"));
}
