// The algorithm the builders make against the same components assembled by
// hand (tests/onemax/onemax_hand.h), on OneMax: 100 bits, popSize 100, 100
// generations, the tests' operator, same seed. Both must end with the same
// population; the fastest of several alternated runs of each is compared.
// Also prints what one state save costs (--saveFrequency=1).
//
// builders_bench [--small]: --small runs a tiny size once, for CTest.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "built_run.h"
#include "onemax_hand.h"
#include "utils/testDirRes.h"

int main(int argc, char** argv)
{
  const bool small = argc > 1 && std::strcmp(argv[1], "--small") == 0;
  const BuiltSize size = small ? BuiltSize{10, 5, 20, 1} : BuiltSize{100, 100, 100, 25};
  const unsigned seed = 42;
  const std::string dir = "builders_bench_saves";

  double built = 1e100, hand = 1e100, saving = 1e100;
  bool ok = true;
  // The criterion's stop line would drown the figures.
  std::ostringstream sink;
  std::streambuf* out = std::cout.rdbuf(sink.rdbuf());
  for (unsigned r = 0; r < size.repetitions; ++r)
  {
    vyPop<vyOneMaxMax> a, b, c;
    // Alternated, so that a change of machine load hits both sides.
    if (r % 2 == 0)
    {
      built = std::min(built, builtRun(size, seed, {}, a));
      hand = std::min(hand, handRun(seed, size.popSize, size.generations, size.bits, b));
    }
    else
    {
      hand = std::min(hand, handRun(seed, size.popSize, size.generations, size.bits, b));
      built = std::min(built, builtRun(size, seed, {}, a));
    }
    saving = std::min(saving, builtRun(size, seed, {"--saveFrequency=1", "--resDir=" + dir}, c));
    ok = ok && same(a, b) && same(a, c);
  }
  std::cout.rdbuf(out);
  if (!ok)
  {
    std::cerr << "MISMATCH: the built and the hand-assembled algorithms ended differently" << std::endl;
    return 1;
  }

  const double perGen = 1e6 / size.generations;
  std::printf("OneMax %u bits, popSize %u, %u generations, fastest of %u\n", size.bits, size.popSize,
              size.generations, size.repetitions);
  std::printf("built:            %8.2f us per generation\n", built * perGen);
  std::printf("hand-assembled:   %8.2f us per generation\n", hand * perGen);
  std::printf("built / hand:     %8.3f\n", built / hand);
  std::printf("one state save:   %8.2f us (--saveFrequency=1, per generation, over the built run)\n",
              (saving - built) * perGen);
  testDirRes(dir, true);
  return 0;
}
