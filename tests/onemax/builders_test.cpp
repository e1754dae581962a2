// The population, criterion and checkpoint builders: the parameters they
// declare, what "given" options build, and what each output option makes.
#include <filesystem>
#include <fstream>
#include <regex>

#include "builders_util.h"

namespace
{
// Compared character for character with what the parser prints, so column padding and blank lines
// count. In a raw string the line break after the opening parenthesis is part of the text, so the
// expected output begins with an empty line. The seed changes with each run and is held as a
// placeholder, which the test puts into the real output before comparing.
const char* const noOptionFile = R"(
######                 General    ######
# --help=0                                 # -h : Prints this message
# --stopOnUnknownParam=1                   # Stop if unkown param entered
# --seed=<clock>                           # -S : Random number seed

######    Evolution Engine        ######
# --popSize=20                             # -P : Population Size
# --selection=DetTour(2)                   # -S : Selection: DetTour(T), StochTour(t), Roulette, Ranking(p,e) or Sequential(ordered/unordered)
# --nbOffspring=100%                       # -O : Nb of offspring (percentage or absolute)
# --replacement=Comma                      # -R : Replacement: Comma, Plus or EPTour(T), SSGAWorst, SSGADet(T), SSGAStoch(t)
# --weakElitism=0                          # -w : Old best parent replaces new worst offspring *if necessary*

######    Output                  ######
# --useEval=1                              # Use nb of eval. as counter (vs nb of gen.)
# --useTime=1                              # Display time (s) every generation
# --printBestStat=1                        # Print Best/avg/stdev every gen.
# --printPop=0                             # Print sorted pop. every gen.

######    Output - Disk           ######
# --resDir=Res                             # Directory to store DISK outputs
# --eraseDir=1                             # erase files in dirName if any
# --fileBestStat=0                         # Output bes/avg/std to file

######    Output - Graphical      ######
# --plotBestStat=0                         # Plot Best/avg Stat
# --plotHisto=0                            # Plot histogram of fitnesses

######    Persistence             ######
# --Load=                                  # -L : A save file to restart from
# --recomputeFitness=0                     # -r : Recompute the fitness after re-loading the pop.?
# --saveFrequency=0                        # Save every F generation (0 = only final state, absent = never)
# --saveTimeInterval=0                     # Save every T seconds (0 or absent = never)

######    Stopping criterion      ######
# --maxGen=100                             # -G : Maximum number of generations () = none)
# --steadyGen=100                          # -s : Number of generations with no improvement
# --minGen=0                               # -g : Minimum number of generations
# --maxEval=0                              # -E : Maximum number of evaluations (0 = none)
# --targetFitness=0                        # -T : Stop when fitness reaches
# --CtrlC=0                                # -C : Terminate current generation upon Ctrl C
)";

// Calls the checkpoint `calls` times on the built population, evaluated
// first; returns the answers and what went to standard output.
template <class Indi>
std::string runCheckpoint(Rig<Indi>& rig, int calls, std::vector<bool>* answers = nullptr)
{
  // Evaluating through the counter gives the individuals valid fitnesses and also moves the
  // evaluation count. With the default population of 20 the count stands at 20 before the first
  // checkpoint call, which the maxEval cases and the best.xg lines rely on.
  for (Indi& indi : *rig.pop)
    rig.counter(indi);
  // GoogleTest allows one standard-output capture at a time, so a caller must have ended its own
  // capture before it gets here.
  testing::internal::CaptureStdout();
  for (int i = 0; i < calls; ++i)
  {
    // True means go on and false means stop. The loop keeps calling after a false answer, so the
    // vector gets one entry per call and callers have to look for the first false themselves.
    const bool goOn = (*rig.checkpoint)(*rig.pop);
    if (answers)
      answers->push_back(goOn);
  }
  return testing::internal::GetCapturedStdout();
}
} // namespace

// Runs all four builders with an empty command line, then checks in turn the silence, the
// parameter file, the population, the checkpoint and the saved state. The order matters: the
// unevaluated population has to be checked before runCheckpoint evaluates it.
TEST(Builders, ParameterFileWithNoOption)
{
  Rig<vyOneMaxMax> rig({});
  // Taken before the build, so a seed read from the clock during the build cannot be smaller.
  const std::time_t before = std::time(nullptr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  rig.build();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  // The clock seed is written back into the parameter, as a comment line.
  const std::string file = rig.paramFile();
  // The match results point into the searched string, so the text is kept in a named variable that
  // outlives them.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(file, m, std::regex("# --seed=([0-9]+) ")));
  EXPECT_GE(std::stol(m[1]), static_cast<long>(before));
  // The pattern takes in the spaces after the number as well, because the padding shrinks as the
  // seed gains digits. Replacing both with the placeholder and 27 spaces gives the same column
  // whatever the seed.
  EXPECT_EQ(std::regex_replace(file, std::regex("--seed=[0-9]+ +# "),
                               "--seed=<clock>" + std::string(27, ' ') + "# "),
            noOptionFile);

  // 20 individuals, initialised, not yet evaluated.
  ASSERT_EQ(rig.pop->size(), 20u);
  for (const vyOneMaxMax& indi : *rig.pop)
  {
    EXPECT_EQ(indi.bits.size(), 10u);
    EXPECT_TRUE(indi.invalid());
  }

  // One criterion (100 generations) and the standard-output columns.
  std::vector<bool> answers;
  // A hundred calls match the default maxGen=100. Exactly one false answer, and that one in last
  // place, means the climb to the limit was not cut short by another criterion such as the
  // steadyGen default, which is listed in the file but was not given.
  const std::string out = runCheckpoint(rig, 100, &answers);
  EXPECT_EQ(std::count(answers.begin(), answers.end(), false), 1);
  EXPECT_FALSE(answers.back());
  EXPECT_EQ(out.substr(0, out.find('\n')), "Gen.\tEval. \tTime\tBest \tAverage & Stdev");
  EXPECT_NE(out.find("STOP in vyGenContinue: Reached maximum number of generations [100/100]"),
            std::string::npos);
  // Res is the default resDir. No option here writes to disk, so the directory must not appear.
  EXPECT_FALSE(exists("Res"));

  // The state holds the parser, the population and the generator, in order.
  std::ostringstream saved;
  rig.state.save(saved);
  const std::string s = saved.str();
  EXPECT_EQ(s.find("\\section{Parser}"), 0u);
  EXPECT_LT(s.find("\\section{vyPop}"), s.find("\\section{Mersenne-Twister}"));
}

// Which criteria the stopping options build, told by what they print and
// when they stop on a population that never changes.
TEST(Builders, GivenOptionsMakeTheirCriteria)
{
  // One command line and the behaviour expected from it; stopsAt counts calls from 1, not from 0.
  struct Case
  {
    const char* what;
    std::vector<std::string> words;
    int calls;
    int stopsAt; // first call answering false, 0 for none
    std::string output; // expected to appear on standard output
  };
  // Most rows pass --maxGen=0 to switch off the default generation limit, so that the criterion
  // under test acts alone. The evaluation limits are set around the 20 evaluations made
  // beforehand: 20 stops at the first call, while 21 is never reached and leaves the stop to
  // maxGen=2.
  const std::vector<Case> cases = {
    {"maxGen", {"--maxGen=3"}, 3, 3, "STOP in vyGenContinue: Reached maximum number of generations [3/3]"},
    // Given with its default value: still built, minimum 0.
    {"steadyGen default", {"--maxGen=0", "--steadyGen=100"}, 2, 0,
     "vySteadyFitContinue: Done the minimum number of generations"},
    {"steadyGen", {"--maxGen=0", "--steadyGen=2", "--minGen=1"}, 6, 5,
     "STOP in vySteadyFitContinue: Done 2 generations without improvement"},
    // 0 given is a target: every population reaches it.
    {"targetFitness 0", {"--maxGen=0", "--targetFitness=0"}, 1, 1,
     "STOP in vyFitContinue: Best fitness has reached "},
    {"targetFitness 11", {"--maxGen=0", "--targetFitness=11"}, 3, 0, ""},
    {"maxEval", {"--maxGen=0", "--maxEval=20"}, 1, 1,
     "STOP in vyEvalContinue: Reached maximum number of evaluations [20]"},
    {"maxEval not reached", {"--maxGen=2", "--maxEval=21"}, 2, 2, "[2/2]"},
    // The first stop ends the combination: generations before evaluations.
    {"order", {"--maxGen=1", "-E20"}, 1, 1, "STOP in vyGenContinue"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    std::vector<std::string> words = c.words;
    // Switches off the statistics monitor, so the captured text is left to the criteria.
    words.push_back("--printBestStat=0");
    Rig<vyOneMaxMax> rig(words);
    // Building can print too, as the maxEval counter does when constructed. That text is captured
    // and dropped so it cannot satisfy the search for the expected output.
    testing::internal::CaptureStdout();
    rig.build();
    testing::internal::GetCapturedStdout();
    std::vector<bool> answers;
    const std::string out = runCheckpoint(rig, c.calls, &answers);
    const auto stop = std::find(answers.begin(), answers.end(), false);
    // Turns the position of the first false into a call number: answers true, true, false give
    // index 2 and so 3, and no false at all gives 0.
    EXPECT_EQ(stop == answers.end() ? 0 : int(stop - answers.begin()) + 1, c.stopsAt);
    EXPECT_NE(out.find(c.output), std::string::npos) << out;
  }
}

// Each block uses fresh rigs and stops after the second builder, since the criterion is where
// these errors arise.
TEST(Builders, CriterionBuilderErrors)
{
  {
    SCOPED_TRACE("no criterion");
    Rig<vyOneMaxMax> rig({"--maxGen=0"});
    // maxGen=0 removes the one criterion that is built by default, and no other option is given,
    // so nothing is left to stop the run.
    expectThrowText<std::runtime_error>([&] { rig.build(2); }, "You MUST provide a stopping criterion");
  }
  {
    SCOPED_TRACE("maxEval construction line");
    Rig<vyOneMaxMax> rig({"--maxEval=7"});
    testing::internal::CaptureStdout();
    rig.build(2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Ctor de vyEvalFuncCounter avec total = 7\n");
  }
  {
    SCOPED_TRACE("maxGen and maxEval of another component");
    Rig<vyOneMaxMax> rig({"--maxGen=4"});
    // Declared before the builders run, so make_continue meets an existing parameter of the same
    // name and type. It must accept it, and the value is the 4 from the command line, not the
    // default 9. The two rigs below declare a different type under the same name, which must be
    // refused.
    vyValueParam<unsigned>& mine = rig.parser->createParam(unsigned(9), "maxGen", "mine", 'G');
    rig.build(2);
    EXPECT_EQ(mine.value(), 4u);
    Rig<vyOneMaxMax> other({});
    other.parser->createParam(std::string("x"), "maxGen", "another type");
    EXPECT_THROW(other.build(2), std::logic_error);
    Rig<vyOneMaxMax> third({});
    third.parser->createParam(unsigned(3), "maxEval", "a 32-bit one");
    EXPECT_THROW(third.build(2), std::logic_error);
  }
  {
    SCOPED_TRACE("second interrupt criterion");
    // Stays in scope while the second rig is built, so its interrupt criterion still exists when
    // another is asked for.
    Rig<vyOneMaxMax> first({"--CtrlC"});
    first.build(2);
    Rig<vyOneMaxMax> second({"--CtrlC=1"});
    expectThrowText<std::runtime_error>([&] { second.build(2); },
                                        "A signal handler for Ctrl C is already defined!\n");
    // The generation criterion made before the throw is owned by the state.
    EXPECT_EQ(second.state.stored().size(), 2u);
  }
}

// What each output option builds: monitor columns, best.xg fields, savers.
TEST(Builders, OutputOptions)
{
  struct Case
  {
    const char* what;
    std::vector<std::string> words;
    std::string header; // standard output's first line, "" for no monitor
    int fileFields;     // words per line of best.xg, 0 for no file
  };
  // The five words in best.xg are generation, evaluations and the three statistics. With the
  // screen monitor on, time makes it six. Note that --useEval=0 drops the evaluation column from
  // the screen but not from the file.
  const std::vector<Case> cases = {
    {"no time", {"--useTime=0"}, "Gen.\tEval. \tBest \tAverage & Stdev", 0},
    {"no eval", {"--useEval=0"}, "Gen.\tTime\tBest \tAverage & Stdev", 0},
    {"nothing printed", {"--printBestStat=0"}, "", 0},
    {"population", {"--printBestStat=0", "--printPop=1"}, "Gen.\tEval. \tTime\t", 0},
    // Without the standard-output monitor there is no time counter.
    {"file only", {"--printBestStat=0", "--fileBestStat=1"}, "", 5},
    {"file and screen", {"--fileBestStat=1", "--useEval=0"}, "Gen.\tTime\tBest \tAverage & Stdev", 6},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    // The suffix gives each case its own directory, so a best.xg from one case cannot be mistaken
    // for the output of another.
    const std::string dir = testDir(std::string("-") + c.what);
    std::vector<std::string> words = c.words;
    words.push_back("--resDir=" + dir);
    Rig<vyOneMaxMax> rig(words);
    rig.build(3);
    const std::string out = runCheckpoint(rig, 2);
    // When nothing was printed there is no newline, find returns npos and substr yields the whole
    // output, so stray text without a line end would show up here too.
    EXPECT_EQ(out.substr(0, out.find('\n')), c.header);
    if (c.what == std::string("population"))
    {
      // The sorted population closes each line, best first, one per line.
      std::ostringstream best;
      // A genome prints its fitness, two spaces, its size and then the bits. Looking for the
      // highest fitness right after a tab shows that the best individual comes first, next to the
      // monitor columns.
      best << "\t" << std::max_element(rig.pop->begin(), rig.pop->end())->fitness() << "  10 ";
      EXPECT_NE(out.find(best.str()), std::string::npos) << out;
      // One header line, then for each of the two calls 20 lines for the individuals and one more
      // line end, 43 in all.
      EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1 + 2 * (20 + 1));
    }
    EXPECT_EQ(exists(dir + "/best.xg"), c.fileFields != 0);
    if (c.fileFields)
    {
      std::istringstream lines(readFile(dir + "/best.xg"));
      std::string line;
      int n = 0;
      while (std::getline(lines, line))
      {
        std::istringstream words(line);
        std::string w;
        int fields = 0;
        while (words >> w)
          ++fields;
        EXPECT_EQ(fields, c.fileFields) << line;
        // The generation, then the evaluations (20, none since the first).
        EXPECT_EQ(line.substr(0, line.find(' ', 2)), std::to_string(++n) + " 20");
      }
      // Guards against an empty file, for which the loop above would check nothing.
      EXPECT_EQ(n, 2);
    }
  }
}

TEST(Builders, StateSaversAndResultDirectory)
{
  struct Case
  {
    const char* what;
    std::vector<std::string> words;
    std::vector<std::string> files; // in resDir after 4 generations
  };
  const std::vector<Case> cases = {
    {"every 2", {"--saveFrequency=2"}, {"generations2.sav", "generations4.sav", "generationsLastGen.sav"}},
    {"only final", {"--saveFrequency=0"}, {"generationsLastGen.sav"}},
    {"time 0 is never", {"--saveTimeInterval=0"}, {}},
    {"time", {"--saveTimeInterval=3600"}, {}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    const std::string dir = testDir(std::string("-") + c.what);
    std::vector<std::string> words = c.words;
    words.insert(words.end(), {"--resDir=" + dir, "--maxGen=4", "--printBestStat=0"});
    Rig<vyOneMaxMax> rig(words);
    rig.build(3);
    runCheckpoint(rig, 4);
    // Saving alone prepares the directory.
    EXPECT_EQ(exists(dir), c.what != std::string("time 0 is never"));
    for (const std::string& f : c.files)
      EXPECT_TRUE(exists(dir + "/" + f)) << f;
    if (!c.files.empty()) {
      EXPECT_FALSE(exists(dir + "/generations1.sav"));
    }
  }

  // eraseDir empties resDir at the run's first checkpoint call, not when the
  // checkpoint is built; eraseDir=0 keeps it.
  for (bool erase : {true, false})
  {
    SCOPED_TRACE(erase ? "erase" : "keep");
    const std::string dir = testDir(erase ? "-erase" : "-keep");
    std::filesystem::remove_all(dir);
    ::mkdir(dir.c_str(), 0755);
    std::ofstream(dir + "/old.txt") << "old";
    Rig<vyOneMaxMax> rig({"--resDir=" + dir, "--fileBestStat=1", erase ? "--eraseDir=1" : "--eraseDir=0"});
    rig.build(3);
    EXPECT_TRUE(exists(dir + "/old.txt")) << "emptied before the run";
    EXPECT_FALSE(exists(dir + "/best.xg")) << "created before the run";
    runCheckpoint(rig, 1);
    EXPECT_EQ(exists(dir + "/old.txt"), !erase);
    EXPECT_TRUE(exists(dir + "/best.xg"));
  }

}

// Two algorithms of one process on one folder are one run: the second's
// preparation neither is refused nor empties what the first has written;
// once both are gone, the next run on the folder empties it again.
TEST(Builders, CheckpointsOfOneProcessShareTheirFolder)
{
  const std::string dir = testDir();
  std::filesystem::remove_all(dir);
  ::mkdir(dir.c_str(), 0755);
  std::ofstream(dir + "/old.txt") << "old";
  {
    Rig<vyOneMaxMax> saving({"--resDir=" + dir, "--saveFrequency=1", "--printBestStat=0"});
    Rig<vyOneMaxMax> monitoring({"--resDir=" + dir, "--fileBestStat=1", "--printBestStat=0"});
    saving.build(3);
    monitoring.build(3);
    runCheckpoint(saving, 1);
    EXPECT_FALSE(exists(dir + "/old.txt")) << "the first did not empty the folder";
    ASSERT_TRUE(exists(dir + "/generations1.sav"));
    EXPECT_NO_THROW(runCheckpoint(monitoring, 2));
    EXPECT_TRUE(exists(dir + "/generations1.sav")) << "the second emptied the first's files";
    EXPECT_TRUE(exists(dir + "/best.xg"));
    EXPECT_NO_THROW(runCheckpoint(saving, 1));
    EXPECT_TRUE(exists(dir + "/generations2.sav"));
  }
  Rig<vyOneMaxMax> later({"--resDir=" + dir, "--fileBestStat=1", "--printBestStat=0"});
  later.build(3);
  runCheckpoint(later, 1);
  EXPECT_FALSE(exists(dir + "/generations1.sav")) << "the folder stayed held after its run";
}

// The emptying spares the file the state was loaded from, whichever code
// loaded it: here a program that restores its state itself, with no Load
// option.
TEST(Builders, EmptyingSparesTheFileTheStateLoaded)
{
  const std::string dir = testDir();
  std::filesystem::remove_all(dir);
  ::mkdir(dir.c_str(), 0755);
  const std::string saved = dir + "/mine.sav";
  {
    vyPop<vyOneMaxMax> pop;
    vyState out;
    out.registerObject(pop);
    ASSERT_TRUE(out.save(saved));
  }
  std::ofstream(dir + "/old.txt") << "old";
  Rig<vyOneMaxMax> rig({"--resDir=" + dir, "--fileBestStat=1", "--printBestStat=0"});
  rig.build(2);
  vyPop<vyOneMaxMax> restored;
  vyState in;
  in.registerObject(restored);
  EXPECT_EQ(in.loadedFrom(), "");
  EXPECT_THROW(in.load(dir + "/old.txt"), std::runtime_error);
  EXPECT_EQ(in.loadedFrom(), "") << "recorded a load that failed";
  in.load(saved);
  EXPECT_EQ(in.loadedFrom(), saved);
  rig.state.recordLoad(in);
  rig.checkpoint = &make_checkpoint(*rig.parser, rig.state, rig.counter, *rig.criterion);
  runCheckpoint(rig, 1);
  EXPECT_FALSE(exists(dir + "/old.txt"));
  EXPECT_TRUE(exists(saved));
}
