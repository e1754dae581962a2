// Tree evaluations per second on the 20 sample points, as RegFitness makes
// them (the root's apply, each level with its own copy of the input),
// against a hand-written recursive evaluator of the same trees that also
// copies the input per level, and one that passes it by reference (the
// price of the by-value argument). The trees come from the program's own
// initialiser and operators. Every evaluator must give the same errors,
// bit for bit, before a ratio is printed; a mismatch exits non-zero.
// --quick: small sizes, for the test suite.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "reference_eval.h"
#include "vyBranchMutation.h"
#include "vyParseTreeDepthInit.h"
#include "vyRNG.h"
#include "vySubtreeXOver.h"

namespace
{
double treeError(const EoType& tree) { return RegFitness::error(tree); }

// Trees of the program's initialiser, then rounds of its crossover and
// mutation under the size limit (0: none, the larger set).
std::vector<EoType> makeTrees(std::size_t count, unsigned depth, unsigned maxSize, int rounds)
{
  std::vector<Node> nodes;
  init(nodes);
  vyParseTreeDepthInit<FitnessType, Node> initializer(depth, nodes, true, true);
  vySubtreeXOver<FitnessType, Node> xover(maxSize);
  vyBranchMutation<FitnessType, Node> mutate(initializer, maxSize);
  std::vector<EoType> trees(count);
  for (EoType& t : trees)
    initializer(t);
  for (int r = 0; r < rounds; ++r)
    for (std::size_t k = 0; k + 1 < count; k += 2)
    {
      std::size_t a = vy::rng.random(static_cast<uint32_t>(count));
      std::size_t b = vy::rng.random(static_cast<uint32_t>(count));
      if (a != b)
        xover(trees[a], trees[b]);
      if (vy::rng.random(4) == 0)
        mutate(trees[a]);
    }
  return trees;
}

bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

template <class F>
double timeOnce(const std::vector<EoType>& trees, int passes, F f, std::vector<double>& out)
{
  auto start = std::chrono::steady_clock::now();
  for (int p = 0; p < passes; ++p)
    for (std::size_t i = 0; i < trees.size(); ++i)
      out[i] = f(trees[i]);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

int main(int argc, char** argv)
{
  const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
  vy::rng.reseed(1);
  struct Set
  {
    const char* name;
    std::vector<EoType> trees;
  } sets[] = {
      {"up to 15 nodes", makeTrees(quick ? 50 : 1000, 4, 15, 2)},
      {"larger (depth 8)", makeTrees(quick ? 20 : 300, 8, 0, 2)},
  };
  const int passes = quick ? 1 : 20;
  const int repeats = quick ? 1 : 9;
  bool allSame = true;
  std::printf("%-20s %6s %9s %14s %14s %14s %9s %9s\n", "trees", "count", "nodes/t", "tree eval/s", "copy eval/s",
              "ref eval/s", "ours/copy", "ours/ref");
  for (Set& s : sets)
  {
    std::size_t nodes = 0;
    for (const EoType& t : s.trees)
      nodes += t.size();
    std::vector<double> ours(s.trees.size()), copy(s.trees.size()), ref(s.trees.size());
    double best[3] = {1e30, 1e30, 1e30};
    for (int r = 0; r < repeats; ++r)
    {
      // Alternate the order so that neither side always runs first.
      double t[3];
      if (r % 2 == 0)
      {
        t[0] = timeOnce(s.trees, passes, treeError, ours);
        t[1] = timeOnce(s.trees, passes, [](const EoType& e) { return referenceError(e, referenceEvalCopy); }, copy);
        t[2] = timeOnce(s.trees, passes, [](const EoType& e) { return referenceError(e, referenceEvalRef); }, ref);
      }
      else
      {
        t[2] = timeOnce(s.trees, passes, [](const EoType& e) { return referenceError(e, referenceEvalRef); }, ref);
        t[1] = timeOnce(s.trees, passes, [](const EoType& e) { return referenceError(e, referenceEvalCopy); }, copy);
        t[0] = timeOnce(s.trees, passes, treeError, ours);
      }
      for (int k = 0; k < 3; ++k)
        best[k] = std::min(best[k], t[k]);
    }
    bool ok = true;
    for (std::size_t i = 0; i < s.trees.size(); ++i)
      ok = ok && same(ours[i], copy[i]) && same(ours[i], ref[i]);
    if (!ok)
    {
      std::printf("%-20s MISMATCH: the evaluators disagree\n", s.name);
      allSame = false;
      continue;
    }
    double evals = static_cast<double>(s.trees.size()) * passes;
    std::printf("%-20s %6zu %9.1f %14.0f %14.0f %14.0f %9.2f %9.2f\n", s.name, s.trees.size(),
                static_cast<double>(nodes) / s.trees.size(), evals / best[0], evals / best[1], evals / best[2],
                best[0] / best[1], best[0] / best[2]);
  }
  std::printf("ours/copy: our time over the copying hand-written evaluator's (target <= 1.5); "
              "ours/ref: over the copy-free one\n");
  return allSame ? 0 : 1;
}
