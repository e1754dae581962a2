// What the tests' OneMax program does with its results folder, run as a
// process in a temporary tree of its own (HOME pointed into it too): which
// files survive and how it ends, for folders it must refuse, runs that do
// not go ahead, and a restart into the folder it loads from.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "program_run.h"
#include "utils/vyRegularFile.h"

namespace
{
namespace fs = std::filesystem;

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
    // Under a bound, so that a run waiting on a FIFO fails instead of hanging.
    std::string cmd = "cd '" + work + "' && HOME='" + home + "' timeout -s KILL 60 " + ONEMAX_PROGRAM;
    for (const std::string& a : args)
      cmd += " '" + a + "'";
    cmd += " >'" + root + "/out' 2>'" + root + "/err'";
    const int rc = std::system(cmd.c_str());
    return Result{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(root + "/out"), slurp(root + "/err")};
  }

  // Starts the program with its standard output into a pipe that only
  // finish() reads, so a run with more output than a pipe holds cannot end
  // before then; returns once its first line has come, the folder prepared.
  pid_t start(const std::vector<std::string>& args, int& output) const
  {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
      return -1;
    const pid_t pid = ::fork();
    if (pid == 0)
    {
      const int err = ::open((root + "/first.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err < 0 || ::chdir(work.c_str()) != 0 || ::dup2(pipeEnds[1], 1) < 0 || ::dup2(err, 2) < 0)
        ::_exit(126);
      ::close(pipeEnds[0]);
      ::setenv("HOME", home.c_str(), 1);
      std::vector<char*> argv{const_cast<char*>(ONEMAX_PROGRAM)};
      for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(ONEMAX_PROGRAM, argv.data());
      ::_exit(127);
    }
    ::close(pipeEnds[1]);
    output = pipeEnds[0];
    char c = 0;
    while (c != '\n' && ::read(output, &c, 1) == 1)
    {
    }
    return pid;
  }

  // Reads the rest of its output and waits for it: its exit status.
  static int finish(pid_t pid, int output)
  {
    char buffer[65536];
    while (::read(output, buffer, sizeof buffer) > 0)
    {
    }
    ::close(output);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

namespace
{
struct Hostile
{
  const char* kind; // as the refusal names it
  std::function<void(const std::string&)> make;
};
} // namespace

// Entries at the names a run writes: the monitor file, a numbered save, the
// last save, a save's temporary and a timed save. The emptying removes a
// link itself and the run goes ahead; a link without erase, and a FIFO or a
// folder in either mode, are refused before anything in the folder changes,
// with one message naming the entry, status 1. Nothing outside the folder
// changes.
TEST(OneMaxResultFolder, HostileEntriesAtOutputNames)
{
  struct Output
  {
    const char* name;
    const char* option;
  };
  const std::vector<Output> outputs = {
    {"best.xg", "--fileBestStat=1"},
    {"generations1.sav", "--saveFrequency=1"},
    {"generationsLastGen.sav", "--saveFrequency=0"},
    {"generationsLastGen.sav.part.Xy12Zw", "--saveFrequency=0"},
    {"time7.sav", "--saveTimeInterval=3600"},
  };
  const std::vector<Hostile> kinds = {
    {"a link", [](const std::string& at) { fs::create_symlink("../../victim.txt", at); }},
    {"a FIFO", [](const std::string& at) { ::mkfifo(at.c_str(), 0644); }},
    {"a folder", [](const std::string& at) { fs::create_directory(at); }},
  };
  for (const Output& o : outputs)
    for (const Hostile& k : kinds)
      for (const bool erase : {true, false})
      {
        SCOPED_TRACE(std::string(o.name) + ", " + k.kind + (erase ? ", erase" : ", no erase"));
        const Tree tree;
        write(tree.root + "/victim.txt", "victim");
        const std::string at = tree.work + "/Res/" + o.name;
        k.make(at);
        const fs::file_type before = fs::symlink_status(at).type();
        const Result r = tree.run({"--maxGen=2", "--printBestStat=0", "--resDir=Res", o.option,
                                   erase ? "--eraseDir=1" : "--eraseDir=0"});
        EXPECT_EQ(slurp(tree.root + "/victim.txt"), "victim");
        if (erase && k.kind == std::string("a link"))
        {
          EXPECT_EQ(r.status, 0) << r.err;
          EXPECT_FALSE(fs::is_symlink(at)) << "the link stayed";
          EXPECT_FALSE(exists(tree.work + "/Res/old.txt"));
          continue;
        }
        EXPECT_EQ(r.status, 1) << r.err;
        const std::string message = "\"Res/" + std::string(o.name) + "\" is " + k.kind +
                                    ", where the run writes a file: remove it, or give the results another folder";
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(fs::symlink_status(at).type(), before);
        EXPECT_TRUE(exists(tree.work + "/Res/old.txt")) << "emptied before the refusal";
        EXPECT_EQ(r.out.find("Best: "), std::string::npos) << "ran anyway";
      }
}

// A temporary that a killed save left goes at the next preparation: with
// erase as any file, without erase when it belongs to a file this run
// writes (another one's stays, like every other file).
TEST(OneMaxResultFolder, KilledSavesLeftoversAreRemoved)
{
  for (const bool erase : {true, false})
  {
    SCOPED_TRACE(erase ? "erase" : "no erase");
    const Tree tree;
    std::string ours, theirs, why;
    const int a = vyCreateTemporary(tree.work + "/Res/generationsLastGen.sav", ours, why);
    const int b = vyCreateTemporary(tree.work + "/Res/notes.txt", theirs, why);
    ASSERT_TRUE(a >= 0 && b >= 0) << why;
    ASSERT_EQ(::write(a, "\\section{", 9), 9);
    ::close(a);
    ::close(b);
    const Result r = tree.run({"--maxGen=2", "--printBestStat=0", "--saveFrequency=0",
                               erase ? "--eraseDir=1" : "--eraseDir=0"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(exists(ours));
    EXPECT_EQ(exists(theirs), !erase);
    EXPECT_EQ(exists(tree.work + "/Res/old.txt"), !erase);
    EXPECT_TRUE(exists(tree.work + "/Res/generationsLastGen.sav"));
  }
}

// A run holds its folder until it ends: a second run on it, with erase on or
// off, is refused before it changes anything there, and the first ends whole.
TEST(OneMaxResultFolder, ASecondRunOnTheFolderIsRefused)
{
  const Tree tree;
  int output = -1;
  // Its output (the population every generation) is far more than a pipe
  // holds, so it cannot end before its output is read.
  const pid_t first = tree.start({"--maxGen=2000", "--popSize=10", "--printPop=1", "--seed=1",
                                  "--saveFrequency=0", "--fileBestStat=1"},
                                 output);
  ASSERT_GT(first, 0);
  write(tree.work + "/Res/marker.txt", "marker");
  for (const char* erase : {"--eraseDir=1", "--eraseDir=0"})
  {
    SCOPED_TRACE(erase);
    const Result r = tree.run({"--maxGen=2", "--printBestStat=0", "--saveFrequency=0", "--seed=2", erase});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "vyResDirPreparer: the results folder \"Res\" could not be prepared: in use by another "
                     "run, which holds its lock: wait for it to end, or give this run a folder of its own\n");
    EXPECT_TRUE(exists(tree.work + "/Res/marker.txt"));
  }
  EXPECT_EQ(Tree::finish(first, output), 0) << slurp(tree.root + "/first.err");
  const std::string saved = slurp(tree.work + "/Res/generationsLastGen.sav");
  EXPECT_NE(saved.find("\n--seed=1 "), std::string::npos) << "not the first run's state";
  EXPECT_EQ(saved.substr(saved.size() - 12), "\\end{state}\n");
  const std::string best = slurp(tree.work + "/Res/best.xg");
  EXPECT_EQ(std::count(best.begin(), best.end(), '\n'), 2000);
  // Then the folder is free again.
  EXPECT_EQ(tree.run({"--maxGen=2", "--printBestStat=0", "--saveFrequency=0"}).status, 0);
}

// Processes of one MPI job that name one folder are two runs: one of them is
// refused with the reason and the job ends non-zero; with a folder each, the
// job runs.
TEST(OneMaxResultFolder, ProcessesOfOneMpiJobNeedFoldersOfTheirOwn)
{
  const Tree tree;
  // Each process writes into a FIFO of its own that is read only once the
  // job has answered, so the process holding the folder cannot end first.
  int outputs[2];
  for (int rank = 0; rank < 2; ++rank)
  {
    const std::string fifo = tree.root + "/out" + std::to_string(rank);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    outputs[rank] = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(outputs[rank], 0);
  }
  // With refused, output is read only once the refusal has come.
  const auto job = [&](const std::string& resDir, bool refused) {
    const std::string errFile = tree.root + "/job-" + resDir + ".err";
    const std::string script = std::string("exec ") + ONEMAX_PROGRAM +
                               " --maxGen=2000 --popSize=10 --printPop=1 --saveFrequency=0 --resDir=" + resDir +
                               " >../out$PMI_RANK";
    const pid_t pid = ::fork();
    if (pid == 0)
    {
      const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err < 0 || ::chdir(tree.work.c_str()) != 0 || ::dup2(err, 2) < 0)
        ::_exit(126);
      ::execl(MPIEXEC, MPIEXEC, "-n", "2", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const std::string refusal = "another process of this MPI job";
    int status = 0;
    bool ended = false;
    for (int i = 0; refused && i < 600 && !ended && slurp(errFile).find(refusal) == std::string::npos; ++i)
    {
      ended = ::waitpid(pid, &status, WNOHANG) == pid;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    char buffer[65536];
    while (!ended)
    {
      for (const int fd : outputs)
        while (::read(fd, buffer, sizeof buffer) > 0)
        {
        }
      ended = ::waitpid(pid, &status, WNOHANG) == pid;
      if (!ended)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, "", slurp(errFile)};
  };

  const Result shared = job("Res", true);
  EXPECT_NE(shared.status, 0);
  EXPECT_NE(shared.err.find("vyResDirPreparer: the results folder \"Res\" could not be prepared: in use by "
                            "another run, or by another process of this MPI job, which holds its lock: give "
                            "each process of the job its own --resDir\n"),
            std::string::npos)
    << shared.err;

  const Result own = job("Res$PMI_RANK", false);
  EXPECT_EQ(own.status, 0) << own.err;
  EXPECT_TRUE(exists(tree.work + "/Res0/generationsLastGen.sav"));
  EXPECT_TRUE(exists(tree.work + "/Res1/generationsLastGen.sav"));
  for (const int fd : outputs)
    ::close(fd);
}

// Emptying the home folder is refused whatever HOME says: unset, empty or
// naming another folder, the password database still names it. Run in a
// mount namespace of its own with a tmpfs over the home folder, so that the
// real one is never reached; skipped where no such namespace is allowed.
TEST(OneMaxResultFolder, HomeFolderRefusedWithoutHome)
{
  const Tree tree;
  for (const std::string& env : {std::string("env -u HOME"), std::string("env HOME="),
                                 "env HOME='" + tree.home + "'"})
  {
    SCOPED_TRACE(env);
    // The tmpfs must stand, empty, over the home folder before anything runs.
    write(tree.root + "/home.sh",
          "set -e\n"
          "H=$(getent passwd \"$(id -u)\" | cut -d: -f6)\n"
          "[ -d \"$H\" ]\n"
          "mount -t tmpfs tmpfs \"$H\"\n"
          "[ -z \"$(ls -A \"$H\")\" ]\n"
          "echo notes >\"$H/notes.txt\"; echo dot >\"$H/.dotfile\"\n"
          "cd '" + tree.work + "'\n"
          "set +e\n" +
            env + " " + ONEMAX_PROGRAM + " --resDir=\"$H\" --saveFrequency=0 --maxGen=2 --printBestStat=0 2>'" +
            tree.root + "/err'\n"
            "echo status=$?\n"
            "ls -A \"$H\"\n");
    const std::string run = "sh '" + tree.root + "/home.sh' >'" + tree.root + "/out' 2>/dev/null";
    if (std::system(("unshare -m " + run).c_str()) != 0 && std::system(("unshare -rm " + run).c_str()) != 0)
      GTEST_SKIP() << "no mount namespace with a tmpfs over the home folder here";
    const std::string out = slurp(tree.root + "/out");
    EXPECT_EQ(out, "status=1\n.dotfile\nnotes.txt\n");
    EXPECT_NE(slurp(tree.root + "/err").find("is the home folder, whose files would all be removed"),
              std::string::npos)
      << slurp(tree.root + "/err");
  }
}
