#ifndef BENCH_BUILT_RUN_H
#define BENCH_BUILT_RUN_H

// OneMax built from the options, as the benchmarks of the builders and of
// the saves run it.
#include <chrono>
#include <string>
#include <vector>

#include "make_onemax.h"
#include "onemax_problem.h"

struct BuiltSize
{
  unsigned popSize, generations, bits, repetitions;
};

// One built run (--printBestStat=0 and the extra options); returns the
// seconds run_ea took and leaves the population.
inline double builtRun(const BuiltSize& size, unsigned seed, const std::vector<std::string>& extra,
                       vyPop<vyOneMaxMax>& result)
{
  std::vector<std::string> words = {"bench", "--seed=" + std::to_string(seed),
                                    "--popSize=" + std::to_string(size.popSize),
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

inline bool same(const vyPop<vyOneMaxMax>& a, const vyPop<vyOneMaxMax>& b)
{
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].bits != b[i].bits || a[i].fitness() != b[i].fitness())
      return false;
  return true;
}

#endif
