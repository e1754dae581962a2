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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "built_run.h"
#include "utils/testDirRes.h"

namespace
{
// A saving run into dir with the given VY_SYNC_SAVES.
double savingRun(const BuiltSize& size, unsigned frequency, const char* sync, const std::string& dir,
                 vyPop<vyOneMaxMax>& result)
{
  setenv("VY_SYNC_SAVES", sync, 1);
  return builtRun(size, 42, {"--saveFrequency=" + std::to_string(frequency), "--resDir=" + dir}, result);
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
  const BuiltSize size = small ? BuiltSize{10, 5, 20, 1} : BuiltSize{100, 100, 100, 15};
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
    bare = std::min(bare, builtRun(size, 42, {}, reference));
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
