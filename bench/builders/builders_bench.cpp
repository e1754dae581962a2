// The algorithm the builders make against the same components assembled by
// hand (tests/onemax/onemax_hand.h), on OneMax: 100 bits, popSize 100, 100
// generations, the tests' operator, same seed. Both must end with the same
// population; the fastest of several alternated runs of each is compared.
// Also prints what one state save costs (--saveFrequency=1).
//
// builders_bench [--small]: --small runs a tiny size once, for CTest.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "make_onemax.h"
#include "onemax_hand.h"
#include "utils/testDirRes.h"

namespace
{
struct Size
{
  unsigned popSize, generations, bits, repetitions;
};

// One built run; returns the seconds run_ea took and leaves the population.
double builtRun(const Size& size, unsigned seed, const std::vector<std::string>& extra,
                vyPop<vyOneMaxMax>& result)
{
  std::vector<std::string> words = {"builders_bench", "--seed=" + std::to_string(seed),
                                    "--popSize=" + std::to_string(size.popSize),
                                    "--maxGen=" + std::to_string(size.generations),
                                    "--printBestStat=0"};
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
  const double seconds =
    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result = pop;
  return seconds;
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
} // namespace

int main(int argc, char** argv)
{
  const bool small = argc > 1 && std::strcmp(argv[1], "--small") == 0;
  const Size size = small ? Size{10, 5, 20, 1} : Size{100, 100, 100, 25};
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
