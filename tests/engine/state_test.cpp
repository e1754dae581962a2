#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine_problem.h"
#include "vyRegularFile.h"

namespace {

bool exists(const std::string& path) {
  struct stat st;
  // lstat looks at the link itself, so a symbolic link counts as existing whatever its target.
  return lstat(path.c_str(), &st) == 0;
}

void touch(const std::string& path, const std::string& text = "x\n") {
  std::ofstream os(path.c_str());
  os << text;
}

std::string slurp(const std::string& file) {
  std::ifstream is(file.c_str());
  std::stringstream ss;
  ss << is.rdbuf();
  return ss.str();
}

// Temporaries a save left in a folder.
bool temporaryIn(const std::string& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (vyIsTemporaryName(entry.path().filename().string())) return true;
  return false;
}

std::string textOf(const vyPersistent& p) {
  std::ostringstream os;
  p.printOn(os);
  return os.str();
}

class StateTest : public testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so tests do not meet in one directory. Leftovers of an aborted
    // run are removed before it is made again.
    dir = "engine_state_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    mkdir(dir.c_str(), 0755);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string dir;
};

TEST_F(StateTest, SavedWithParserLoadsIntoStoreWithoutIt) {
  const char* argv[] = {"prog", "--popSize=7"};
  vyParser parser(2, const_cast<char**>(argv));
  parser.createParam(unsigned(3), "popSize", "size", 'P', "Evolution", false);
  vy::rng.reseed(42);
  BitsInit init(6);
  vyPop<Bits> pop(4, init);
  pop[0].fitness(3);
  const std::string file = dir + "/full.sav";
  {
    vyState state;
    state.registerObject(parser);
    state.registerObject(pop);
    state.registerObject(vy::rng);
    EXPECT_TRUE(state.save(file));
  }
  std::string savedText = slurp(file);
  EXPECT_NE(savedText.find("\\section{Parser}"), std::string::npos);
  EXPECT_NE(savedText.find("\\section{vyPop}"), std::string::npos);
  EXPECT_NE(savedText.find("\\section{Mersenne-Twister}"), std::string::npos);
  // Drawn after saving, so this is the number a restored generator has to give first.
  uint32_t next = vy::rng.rand();

  // Moves the generator away from the saved position; without a working load the last check would
  // fail.
  vy::rng.reseed(7);
  vyPop<Bits> loaded;
  vyState fresh;
  fresh.registerObject(loaded);
  fresh.registerObject(vy::rng);
  // The file's parser section has no registered object here and must be passed over without an
  // error.
  fresh.load(file);
  EXPECT_EQ(textOf(loaded), textOf(pop));
  EXPECT_EQ(vy::rng.rand(), next) << "the generator continues where it was saved";
}

TEST_F(StateTest, SectionsGoByNameWhateverTheRegistrationOrder) {
  const char* argv[] = {"prog", "--popSize=7"};
  vyParser parser(2, const_cast<char**>(argv));
  parser.createParam(unsigned(3), "popSize", "size", 'P', "Evolution", false);
  vy::rng.reseed(5);
  BitsInit init(4);
  vyPop<Bits> pop(3, init);
  const std::string file = dir + "/full.sav";
  {
    vyState state;
    state.registerObject(parser);
    state.registerObject(pop);
    state.registerObject(vy::rng);
    ASSERT_TRUE(state.save(file));
  }
  uint32_t next = vy::rng.rand();

  const char* bare[] = {"prog"};
  // Built without the option, so its popSize starts at the default 3, and the 7 expected below can
  // come only from the file.
  vyParser freshParser(1, const_cast<char**>(bare));
  vyValueParam<unsigned>& size = freshParser.createParam(unsigned(3), "popSize", "size", 'P', "Evolution", false);
  vyPop<Bits> loaded;
  vy::rng.reseed(6);
  vyState fresh;
  // The reverse of the order in the file. Reading sections by position would hand the parser's
  // text to the generator.
  fresh.registerObject(vy::rng);
  fresh.registerObject(loaded);
  fresh.registerObject(freshParser);
  fresh.load(file);
  EXPECT_EQ(size.value(), 7u) << "the parser takes its values back";
  EXPECT_EQ(textOf(loaded), textOf(pop));
  EXPECT_EQ(vy::rng.rand(), next);
}

TEST_F(StateTest, ReaderThatThrowsIsReportedWithTheFile) {
  struct Refusing : vyPersistent {
    // Writes something harmless so that saving succeeds and the failure arises in loading alone.
    void printOn(std::ostream& os) const override { os << "x"; }
    void readFrom(std::istream&) override { throw std::logic_error("refused by reader"); }
  };
  Refusing refusing;
  vyState state;
  state.registerObject(refusing);
  const std::string file = dir + "/refusing.sav";
  ASSERT_TRUE(state.save(file));
  try {
    state.load(file);
    FAIL() << "loaded";
  } catch (const std::runtime_error& e) {
    std::string what = e.what();
    EXPECT_NE(what.find(file), std::string::npos) << what;
    EXPECT_NE(what.find("refused by reader"), std::string::npos) << what;
  }
}

TEST_F(StateTest, LoadFailuresNameTheFile) {
  vyPop<Bits> pop;
  vyState state;
  state.registerObject(pop);
  state.registerObject(vy::rng);
  struct Case {
    const char* name;
    const char* content;  // null: no file at all
  };
  // The cases fail at different depths: no file, no section, a missing generator section, fewer
  // individuals than the 3 announced, text in place of numbers, too few numbers, and a header
  // without its closing brace. Where the population part reads "0" under a proper header, it is
  // valid, so the error has to come from the generator's part.
  const Case cases[] = {
      {"missing.sav", nullptr},
      {"empty.sav", ""},
      {"nosection.sav", "3\n1 0 \n"},
      {"onlypop.sav", "\\section{vyPop}\n0\n"},
      {"truncated.sav", "\\section{vyPop}\n3\n2  1 1 \n\\section{Mersenne-Twister}\n1 2 3\n"},
      {"garbage.sav", "\\section{vyPop}\nlots\n\\section{Mersenne-Twister}\nnot numbers\n"},
      {"badrng.sav", "\\section{vyPop}\n0\n\\section{Mersenne-Twister}\nnot numbers\n"},
      {"shortrng.sav", "\\section{vyPop}\n0\n\\section{Mersenne-Twister}\n1 2 3\n"},
      {"badheader.sav", "\\section{vyPop\n0\n"},
  };
  for (const Case& c : cases) {
    const std::string file = dir + "/" + c.name;
    // Tests the pointer, not the text: a null leaves the file missing, while "" still creates an
    // empty one.
    if (c.content) touch(file, c.content);
    try {
      state.load(file);
      ADD_FAILURE() << c.name << " loaded";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    }
  }
}

TEST_F(StateTest, FailedSaveSaysSoOnStandardError) {
  vyPop<Bits> pop;
  vyState state;
  state.registerObject(pop);
  testing::internal::CaptureStderr();
  // The parent directories do not exist and opening a file does not create them. Saving reports
  // this by its result, not by an exception, so a run could go on after it.
  EXPECT_FALSE(state.save(dir + "/no/such/dir.sav"));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(dir + "/no/such/dir.sav"), std::string::npos) << err;
}

// Every cut of a real state file, the last value's digits included, is
// refused before any object changes; the whole file loads.
TEST_F(StateTest, EveryCutOfAStateFileIsRefused) {
  vy::rng.reseed(3);
  BitsInit init(5);
  vyPop<Bits> pop(3, init);
  vyPop<vyReal<double> > reals;
  for (int i = 0; i < 2; ++i) {
    vyReal<double> r(2, vy::rng.normal());
    r.fitness(vy::rng.uniform());
    reals.push_back(r);
  }
  vy::rng.normal();  // a spare normal draw is held
  const std::string file = dir + "/full.sav";
  {
    vyState state;
    state.registerObject(pop);
    state.registerObject(vy::rng);
    state.registerObject(reals);
    ASSERT_TRUE(state.save(file));
  }
  const std::string full = slurp(file);
  ASSERT_EQ(full.substr(full.size() - 13), "\n\\end{state}\n");

  vyPop<Bits> loadedPop = makeBits({9});
  vyPop<vyReal<double> > loadedReals;
  vyState fresh;
  fresh.registerObject(loadedPop);
  fresh.registerObject(vy::rng);
  fresh.registerObject(loadedReals);
  const std::string popBefore = textOf(loadedPop), rngBefore = textOf(vy::rng);
  const std::string cut = dir + "/cut.sav";
  for (std::size_t n = 0; n < full.size(); ++n) {
    touch(cut, full.substr(0, n));
    try {
      fresh.load(cut);
      ADD_FAILURE() << "a cut at " << n << " of " << full.size() << " loaded";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(cut), std::string::npos) << e.what();
    }
    ASSERT_EQ(textOf(loadedPop), popBefore) << n;
    ASSERT_EQ(textOf(vy::rng), rngBefore) << n;
    ASSERT_TRUE(loadedReals.empty()) << n;
  }
  fresh.load(file);
  EXPECT_EQ(textOf(loadedPop), textOf(pop));
  EXPECT_EQ(textOf(loadedReals), textOf(reals));
}

// A save that cannot be completed (here a file-size limit below the state's
// size, its signal ignored so that the write fails instead) is reported and
// leaves the previous file whole, with nothing beside it.
TEST_F(StateTest, FailedSaveLeavesThePreviousFileWhole) {
  vy::rng.reseed(11);
  BitsInit small(4), large(400);
  vyPop<Bits> pop(2, small);
  vyState state;
  state.registerObject(pop);
  const std::string file = dir + "/generationsLastGen.sav";
  ASSERT_TRUE(state.save(file));
  const std::string before = slurp(file);
  pop = vyPop<Bits>(30, large);
  EXPECT_EXIT(
      {
        struct rlimit limit;
        limit.rlim_cur = limit.rlim_max = 4096;
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limit);
        std::_Exit(state.save(file) ? 0 : 3);
      },
      testing::ExitedWithCode(3), "vyState: could not save the state to " + dir + "/generationsLastGen.sav");
  EXPECT_EQ(slurp(file), before);
  EXPECT_FALSE(temporaryIn(dir));
  // And with room, the new state replaces the old one.
  ASSERT_TRUE(state.save(file));
  EXPECT_NE(slurp(file), before);
  EXPECT_FALSE(temporaryIn(dir));
}

// A save that failed makes the program end with status 1, whatever came
// after it: a later save of the same saver, or of another saver with the
// same prefix (two islands in one process), does not make up for it. The
// status is the process's, so each case runs in a process of its own.
TEST_F(StateTest, AnyFailedSaveMakesTheStatusNonZero) {
  vyPop<Bits> pop = makeBits({1});
  vyState state;
  state.registerObject(pop);
  // Each case saves into a folder of its own, made after the first save.
  auto laterSaves = [&](const std::string& sub, vyCountedStateSaver& failing, vyCountedStateSaver& other) {
    failing();  // the folder is missing
    mkdir(sub.c_str(), 0755);
    failing();
    other();
    other.lastCall();
    failing.lastCall();
    if (!exists(failing.lastFileName()) || !exists(failing.fileName(2))) std::_Exit(5);
    std::_Exit(vyOutputStatus::exitStatus());
  };
  const std::string one = dir + "/one", two = dir + "/two", timedSub = dir + "/timed", whole = dir + "/whole";
  EXPECT_EXIT(
      {
        vyCountedStateSaver counted(state, 1, 0, true, one + "/generations", "sav");
        laterSaves(one, counted, counted);
      },
      testing::ExitedWithCode(1), "could not save the state to " + one + "/generations1.sav");
  EXPECT_EXIT(
      {
        vyCountedStateSaver island1(state, 1, 0, true, two + "/generations", "sav");
        vyCountedStateSaver island2(state, 1, 0, true, two + "/generations", "sav");
        laterSaves(two, island1, island2);
      },
      testing::ExitedWithCode(1), "could not save the state to " + two + "/generations1.sav");
  EXPECT_EXIT(
      {
        vyTimedStateSaver timed(state, 0, timedSub + "/time", "sav");
        timed();
        mkdir(timedSub.c_str(), 0755);
        timed();
        std::_Exit(vyOutputStatus::exitStatus());
      },
      testing::ExitedWithCode(1), "could not save the state to " + timedSub + "/time0.sav");
  // Saves that all went through end with 0.
  EXPECT_EXIT(
      {
        mkdir(whole.c_str(), 0755);
        vyCountedStateSaver counted(state, 1, 0, true, whole + "/generations", "sav");
        vyTimedStateSaver timed(state, 0, whole + "/time", "sav");
        counted();
        timed();
        counted.lastCall();
        std::_Exit(vyOutputStatus::exitStatus());
      },
      testing::ExitedWithCode(0), "");
  EXPECT_FALSE(vyOutputStatus::failed());
}

TEST_F(StateTest, AdoptedAndStoredObjectsAreOwnedRegisteredOnesNot) {
  // Static because a local class cannot use an automatic variable of the function around it.
  static int deleted = 0;
  struct Tracked : vyF<void> {
    ~Tracked() override { ++deleted; }
    void operator()() override {}
  };
  vyPop<Bits> outside = makeBits({1});
  {
    vyState state;
    // Returns a reference to the object the state now owns, so the assignment below changes the
    // state's own population. It becomes part of a saved file only through registerObject.
    vyPop<Bits>& copy = state.adopt(vyPop<Bits>());
    copy = makeBits({1, 2});
    state.registerObject(copy);
    state.registerObject(outside);
    // The state takes over the raw pointer and deletes it in its destructor, which the count of 1
    // confirms.
    state.store(new Tracked);
  }
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(outside.size(), 1u);  // still alive and untouched (AddressSanitizer would object)
}

TEST_F(StateTest, CountedSaverSavesEveryNthAndAtTheEnd) {
  vyPop<Bits> pop = makeBits({1, 2});
  vyState state;
  state.registerObject(pop);
  vyCountedStateSaver saver(state, 2, 0, true, dir + "/generations", "sav");
  // Five calls with an interval of 2 save at calls 2 and 4. The fifth leaves no numbered file; the
  // state after it is written by lastCall().
  for (int i = 0; i < 5; ++i) saver();
  EXPECT_FALSE(exists(saver.fileName(1)));
  EXPECT_TRUE(exists(saver.fileName(2)));
  EXPECT_FALSE(exists(saver.fileName(3)));
  EXPECT_TRUE(exists(saver.fileName(4)));
  EXPECT_EQ(saver.fileName(4), dir + "/generations4.sav");
  saver.lastCall();
  EXPECT_TRUE(exists(saver.lastFileName()));

  vyPop<Bits> back;
  vyState other;
  other.registerObject(back);
  other.load(saver.fileName(4));
  EXPECT_EQ(textOf(back), textOf(pop));

  // Interval 0 turns the regular saves off, and false the one at the end, so this saver writes
  // nothing at all.
  vyCountedStateSaver never(state, 0, 0, false, dir + "/never", "sav");
  never();
  never.lastCall();
  EXPECT_FALSE(exists(never.lastFileName()));
  EXPECT_FALSE(exists(never.fileName(1)));
}

TEST_F(StateTest, TimedSaverSavesOncePastTheInterval) {
  vyPop<Bits> pop = makeBits({1});
  vyState state;
  state.registerObject(pop);
  vyTimedStateSaver often(state, 0, dir + "/time", "sav");
  often();
  // The name carries the seconds elapsed since the saver was built. The clock may tick between
  // construction and call, so 0 and 1 are both accepted.
  EXPECT_TRUE(exists(dir + "/time0.sav") || exists(dir + "/time1.sav"));
  vyTimedStateSaver rarely(state, 3600, dir + "/rare", "sav");
  rarely();
  EXPECT_FALSE(exists(dir + "/rare0.sav"));
}

TEST_F(StateTest, ResultDirectoryPreparation) {
  const std::string res = dir + "/res";
  EXPECT_TRUE(testDirRes(res, false));
  touch(res + "/a.xg");
  touch(res + "/b.sav");
  mkdir((res + "/sub").c_str(), 0755);
  touch(res + "/sub/keep.txt");
  touch(dir + "/outside.txt");
  ASSERT_EQ(symlink("../outside.txt", (res + "/link").c_str()), 0);

  EXPECT_TRUE(testDirRes(res, false));
  EXPECT_TRUE(exists(res + "/a.xg")) << "without erase nothing is removed";

  EXPECT_TRUE(testDirRes(res, true));
  EXPECT_FALSE(exists(res + "/a.xg"));
  EXPECT_FALSE(exists(res + "/b.sav"));
  EXPECT_TRUE(exists(res + "/sub/keep.txt")) << "never recursive";
  // A link is removed itself, so that nothing is later written through it;
  // what it points to stays.
  EXPECT_FALSE(exists(res + "/link"));
  EXPECT_TRUE(exists(dir + "/outside.txt"));

  // A directory reached through a link is not emptied.
  ASSERT_EQ(symlink("res", (dir + "/reslink").c_str()), 0);
  touch(res + "/c.xg");
  for (const char* tail : {"", "/", "//", "/.", "/./"}) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(testDirRes(dir + "/reslink" + tail, true)) << tail;
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(exists(res + "/c.xg")) << "emptied through the link named with \"" << tail << "\"";
  }
  // The same endings on the directory itself are fine.
  EXPECT_TRUE(testDirRes(res + "/", true));
  EXPECT_FALSE(exists(res + "/c.xg"));
  EXPECT_TRUE(testDirRes(dir + "/fresh/", false));
  EXPECT_TRUE(exists(dir + "/fresh"));
}

TEST_F(StateTest, ResultDirectoryRefusals) {
  touch(dir + "/plainfile");
  // Covers the root in three spellings, a path that is a file, and one whose parent is missing:
  // testDirRes creates the last level only, as with "fresh" above. Erasing is requested
  // throughout, so the refusal has to come before anything is removed.
  for (std::string bad : {std::string(""), std::string("/"), std::string("//"), std::string("/."),
                          dir + "/plainfile", dir + "/missing/deeper"}) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(testDirRes(bad, true)) << bad;
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("testDirRes"), std::string::npos) << bad;
  }
  // The refusal must also leave the file itself in place, not replace it with a directory.
  EXPECT_TRUE(exists(dir + "/plainfile"));
}

}  // namespace
