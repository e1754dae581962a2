// Restarting the population builder from a saved state.
#include <fstream>

#include "builders_util.h"

namespace
{
// Saves `n` individuals of fitness 0 .. n-1 (4 bits each) and the generator
// as a state file; returns the generator's text at the time.
template <class Indi>
std::string saveState(const std::string& file, unsigned n)
{
  // A fixed seed gives each call the same bits and the same saved generator, whatever ran before
  // it.
  vy::rng.reseed(11);
  OneMaxInit<Indi> init(4);
  vyPop<Indi> pop(n, init);
  // 7 shares no factor with the sizes used here (5, 20 and 30), so the products hit each remainder
  // once: n = 5 gives 0, 2, 4, 1, 3. An n divisible by 7 would repeat values.
  for (unsigned i = 0; i < n; ++i)
    pop[i].fitness(double((i * 7) % n)); // every value once, not in order
  vyState state;
  state.registerObject(pop);
  state.registerObject(vy::rng);
  EXPECT_TRUE(state.save(file));
  std::ostringstream os;
  // Nothing is drawn between the save and this print, so the returned text describes the generator
  // that went into the file.
  vy::rng.printOn(os);
  return os.str();
}

std::string rngText()
{
  std::ostringstream os;
  vy::rng.printOn(os);
  return os.str();
}

// Values come in index order, so comparing two results checks the order of the individuals as well
// as their fitness.
template <class Indi>
std::vector<double> fitnesses(const vyPop<Indi>& pop)
{
  std::vector<double> f;
  for (const Indi& i : pop)
    f.push_back(double(i.fitness()));
  return f;
}
} // namespace

TEST(Load, FewerIndividualsThanPopSize)
{
  const std::string file = testDir(".sav");
  saveState<vyOneMaxMax>(file, 5);
  Rig<vyOneMaxMax> rig({"--Load=" + file, "--seed=99"}, 4);
  testing::internal::CaptureStderr();
  rig.build(1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "WARNING, only 5 individuals read in file " + file + "\nThe remaining 15 will be randomly drawn\n");
  ASSERT_EQ(rig.pop->size(), 20u);
  // The loaded individuals keep the order of the file: 0, 2, 4, 1, 3. They are not sorted when
  // nothing has to be cut.
  for (unsigned i = 0; i < 5; ++i)
    EXPECT_EQ(double((*rig.pop)[i].fitness()), double((i * 7) % 5));
  for (unsigned i = 5; i < 20; ++i)
    EXPECT_TRUE((*rig.pop)[i].invalid());
}

// 30 into 20: the 20 best are kept, best first, by the fitness type's order;
// the generator is the saved one (the seed is not used).
template <class Indi>
void expectBestKept(const std::vector<double>& expected)
{
  // Both instantiations run inside one test, so the suffix keeps their state files apart.
  const std::string file = testDir(minimizing_fitness<Indi>() ? "-min.sav" : "-max.sav");
  const std::string savedRng = saveState<Indi>(file, 30);
  // saveState leaves vy::rng exactly as saved. Without this reseed the generator check at the end
  // would pass even if loading never restored it.
  vy::rng.reseed(5);
  Rig<Indi> rig({"--Load=" + file, "--seed=3"}, 4);
  testing::internal::CaptureStderr();
  rig.build(1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "WARNING, Load file contained too many individuals. Only the best will be retained\n");
  EXPECT_EQ(fitnesses(*rig.pop), expected);
  EXPECT_EQ(rngText(), savedRng);
}

TEST(Load, MoreIndividualsThanPopSizeKeepsTheBest)
{
  std::vector<double> largest, smallest;
  // The file holds fitness 0 to 29. Maximizing keeps 29 down to 10, minimizing keeps 0 up to 19.
  for (int i = 0; i < 20; ++i)
  {
    largest.push_back(29 - i);
    smallest.push_back(i);
  }
  expectBestKept<vyOneMaxMax>(largest);
  expectBestKept<vyOneMaxMin>(smallest);
}

TEST(Load, RecomputeFitnessInvalidates)
{
  const std::string file = testDir(".sav");
  // 20 saved individuals fill the default population exactly, so an invalid fitness must come from
  // -r and not from a fresh random draw.
  saveState<vyOneMaxMax>(file, 20);
  Rig<vyOneMaxMax> rig({"--Load=" + file, "-r"}, 4);
  rig.build(1);
  for (const vyOneMaxMax& indi : *rig.pop)
    EXPECT_TRUE(indi.invalid());
}

TEST(Load, MissingOrCorruptFile)
{
  const std::string missing = testDir("-missing.sav");
  Rig<vyOneMaxMax> none({"--Load=" + missing});
  expectThrowText<std::runtime_error>([&] { none.build(1); },
                                      "vyState: could not open state file " + missing);
  EXPECT_TRUE(none.state.stored().empty());
  // A device is not read without end.
  Rig<vyOneMaxMax> device({"--Load=/dev/zero"});
  expectThrowText<std::runtime_error>([&] { device.build(1); },
                                      "vyState: could not open state file /dev/zero (not a regular file)");

  struct Damage
  {
    const char* what;
    std::string text;
    std::string error;
  };
  const std::string file = testDir(".sav");
  const std::vector<Damage> cases = {
    {"no section", "nothing here\n", "vyState: no saved state in " + file},
    {"empty", "", "vyState: no saved state in " + file},
    {"text before the first section", "\n\\section{vyPop}\n0\n", "vyState: no saved state in " + file},
    {"no generator", "\\section{vyPop}\n0\n", "vyState: no section Mersenne-Twister in state file " + file},
    {"cut short", "\\section{vyPop}\n0\n\\section{Mersenne-Twister}\n1 2\n",
     "vyState: state file " + file + " is incomplete: it does not end with the line \\end{state}"},
    {"bad count", "\\section{vyPop}\n-3\n\\section{Mersenne-Twister}\n1 2\n\\end{state}\n",
     "vyState: could not read section vyPop of state file " + file},
    // An individual stored without a fitness cannot be ranked.
    {"unevaluated surplus",
     [] {
       std::ostringstream os;
       os << "\\section{vyPop}\n21\n";
       for (int i = 0; i < 21; ++i)
         os << "INVALID  1 0\n";
       vyRng g(1);
       os << "\\section{Mersenne-Twister}\n";
       g.printOn(os);
       os << "\n\\end{state}\n";
       return os.str();
     }(),
     "invalid fitness"},
  };
  for (const Damage& d : cases)
  {
    SCOPED_TRACE(d.what);
    std::ofstream(file.c_str()) << d.text;
    Rig<vyOneMaxMax> rig({"--Load=" + file});
    testing::internal::CaptureStderr();
    expectThrowText<std::runtime_error>([&] { rig.build(1); }, d.error);
    testing::internal::GetCapturedStderr();
  }
}

TEST(Load, PopSizeZeroRefused)
{
  Rig<vyOneMaxMax> rig({"--popSize=0"});
  expectThrowText<std::runtime_error>([&] { rig.build(1); },
                                      "popSize: a population needs at least one individual");
}
