// What durable state saves cost: OneMax (100 bits, popSize 100, 100
// generations, the tests' operator) built from the options with
// --saveFrequency=1 and =10, every counted save synced (VY_SYNC_SAVES=all,
// the default) against only the last one synced (VY_SYNC_SAVES=last), and a
// run without saves for scale. The sides are alternated and the fastest of
// several runs of each kept; all must end with the same population and the
// two saving sides with the same saved population and generator.
//
// saves_bench [--small]: --small runs a tiny size once, for CTest.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "make_onemax.h"
#include "onemax_problem.h"
#include "utils/testDirRes.h"

namespace
{
struct Size
{
  unsigned popSize, generations, bits, repetitions;
};

// One built run; returns the seconds run_ea took and leaves the population.
double builtRun(const Size& size, const std::vector<std::string>& extra, vyPop<vyOneMaxMax>& result)
{
  std::vector<std::string> words = {"saves_bench", "--seed=42", "--popSize=" + std::to_string(size.popSize),
                                    "--maxGen=" + std::to_string(size.generations), "--printBestStat=0"};
  words.insert(words.end(), extra.begin(), extra.end());
  std::vector<const char*> argv;
  for (const std::string& w : words)
    argv.push_back(w.c_str());
  argv.push_back(nullptr);
  vyParser parser(static_cast<unsigned>(words.size()), argv.data());
  vyState state;
  OneMaxEval<vyOneMaxMax> eval;
  vyEvalFuncCounter<vyOneMaxMax> counter(eval);
  OneMaxInit<vyOneMaxMax> init(size.bits);
  OneMaxCrossFlip<vyOneMaxMax> op;
  vyPop<vyOneMaxMax>& pop = make_pop(parser, state, init);
  vyContinue<vyOneMaxMax>& criterion = make_continue(parser, state, counter);
  vyCheckPoint<vyOneMaxMax>& checkpoint = make_checkpoint(parser, state, counter, criterion);
  vyAlgo<vyOneMaxMax>& algo = make_algo_scalar(parser, state, counter, checkpoint, op);
  const auto start = std::chrono::steady_clock::now();
  run_ea(algo, pop);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result = pop;
  return seconds;
}

// A saving run into dir with the given VY_SYNC_SAVES.
double savingRun(const Size& size, unsigned frequency, const char* sync, const std::string& dir,
                 vyPop<vyOneMaxMax>& result)
{
  setenv("VY_SYNC_SAVES", sync, 1);
  return builtRun(size, {"--saveFrequency=" + std::to_string(frequency), "--resDir=" + dir}, result);
}

bool same(const vyPop<vyOneMaxMax>& a, const vyPop<vyOneMaxMax>& b)
{
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].bits != b[i].bits || a[i].fitness() != b[i].fitness())
      return false;
  return true;
}

// The saved population and generator: the parameters name the folder.
std::string savedRun(const std::string& dir)
{
  std::ifstream in((dir + "/generationsLastGen.sav").c_str());
  std::ostringstream os;
  os << in.rdbuf();
  const std::string text = os.str();
  const std::string::size_type at = text.find("\\section{vyPop}");
  return at == std::string::npos ? "" : text.substr(at);
}
} // namespace

int main(int argc, char** argv)
{
  const bool small = argc > 1 && std::strcmp(argv[1], "--small") == 0;
  const Size size = small ? Size{10, 5, 20, 1} : Size{100, 100, 100, 15};
  const std::string synced = "saves_bench_synced", unsynced = "saves_bench_unsynced";
  const unsigned frequencies[] = {1, 10};

  bool ok = true;
  double bare = 1e100, all[2] = {1e100, 1e100}, last[2] = {1e100, 1e100};
  // The criterion's stop line would drown the figures.
  std::ostringstream sink;
  std::streambuf* out = std::cout.rdbuf(sink.rdbuf());
  for (unsigned r = 0; r < size.repetitions; ++r)
  {
    vyPop<vyOneMaxMax> reference;
    bare = std::min(bare, builtRun(size, {}, reference));
    for (int f = 0; f < 2; ++f)
    {
      vyPop<vyOneMaxMax> a, b;
      // Alternated, so that a change of machine load hits both sides.
      if (r % 2 == 0)
      {
        all[f] = std::min(all[f], savingRun(size, frequencies[f], "all", synced, a));
        last[f] = std::min(last[f], savingRun(size, frequencies[f], "last", unsynced, b));
      }
      else
      {
        last[f] = std::min(last[f], savingRun(size, frequencies[f], "last", unsynced, b));
        all[f] = std::min(all[f], savingRun(size, frequencies[f], "all", synced, a));
      }
      const std::string saved = savedRun(synced);
      ok = ok && same(a, reference) && same(b, reference) && !saved.empty() && saved == savedRun(unsynced);
    }
  }
  std::cout.rdbuf(out);
  testDirRes(synced, true);
  testDirRes(unsynced, true);
  if (!ok)
  {
    std::cerr << "MISMATCH: the runs with and without synced saves ended differently" << std::endl;
    return 1;
  }

  std::printf("OneMax %u bits, popSize %u, %u generations, fastest of %u; without saves: %.2f ms\n", size.bits,
              size.popSize, size.generations, size.repetitions, bare * 1e3);
  std::printf("%-16s %14s %14s %8s %16s\n", "saveFrequency", "all synced ms", "last synced ms", "ratio",
              "sync per save us");
  for (int f = 0; f < 2; ++f)
  {
    const unsigned saves = size.generations / frequencies[f];
    std::printf("%-16u %14.2f %14.2f %8.2f %16.0f\n", frequencies[f], all[f] * 1e3, last[f] * 1e3,
                all[f] / last[f], saves ? (all[f] - last[f]) * 1e6 / saves : 0.0);
  }
  return 0;
}
