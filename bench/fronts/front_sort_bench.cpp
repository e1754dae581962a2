// Non-dominated front sorting: front_sorter_impl alone, with the NSGA-II
// crowding worths of every front, its general (quadratic) path on its own,
// and a hand-written quadratic sort over flat arrays, on the same points.
// All must give the same fronts (tolerance 0) before any time is printed;
// the figures are the best of several runs, in seconds.
//
//   front_sort_bench [--small] [--runs R] [--file F | --write PREFIX]
//
// Default: N = 5000 points for M = 2 and 3, uniform in the unit cube and on
// about sqrt(N) nested simplex layers (fixed seed). --file reads a point per
// line, M values to minimise (as other libraries take them); they are
// negated on reading, since larger is better here. --write saves the
// generated sets in that form (PREFIX-uniform-2.txt, ...), so other
// libraries can sort the same points. --small: N = 300, one run, for the
// test suite.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "front_sort_reference.h"
#include "vyFrontSorter.h"
#include "vyNSGA2Worth.h"

namespace
{
using detail::FitnessInfo;
typedef std::vector<std::vector<FitnessInfo> > Fronts;
typedef std::vector<std::vector<unsigned> > IndexFronts;

struct Points
{
  std::string name;
  std::size_t n = 0, m = 0;
  std::vector<double> flat;  // row-major, larger is better
};

Points uniform(std::size_t n, std::size_t m, unsigned seed)
{
  Points p{"uniform", n, m, std::vector<double>(n * m)};
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(0, 1);
  for (double& x : p.flat)
    x = u(gen);
  return p;
}

// Layer L holds points with coordinate sum K - L, uniform on that simplex:
// points of one layer never dominate each other.
Points layers(std::size_t n, std::size_t m, unsigned seed)
{
  Points p{"layers", n, m, std::vector<double>(n * m)};
  std::mt19937_64 gen(seed);
  std::exponential_distribution<double> e(1.0);
  const std::size_t k = std::max<std::size_t>(1, std::lround(std::sqrt(double(n))));
  for (std::size_t i = 0; i < n; ++i)
  {
    const double level = double(k - i % k);
    double sum = 0;
    for (std::size_t o = 0; o < m; ++o)
      sum += p.flat[i * m + o] = e(gen);
    for (std::size_t o = 0; o < m; ++o)
      p.flat[i * m + o] *= level / sum;
  }
  return p;
}

bool fromFile(const char* path, Points& p)
{
  std::ifstream in(path);
  if (!in)
  {
    std::fprintf(stderr, "front_sort_bench: cannot open %s\n", path);
    return false;
  }
  p.name = path;
  std::string line;
  std::size_t lineNo = 0;
  while (std::getline(in, line))
  {
    ++lineNo;
    std::istringstream is(line);
    std::vector<double> v;
    double x;
    while (is >> x)
      v.push_back(-x);
    if (!is.eof())
    {
      std::fprintf(stderr, "front_sort_bench: %s:%zu: not a number\n", path, lineNo);
      return false;
    }
    if (v.empty())
      continue;
    if (p.m == 0)
      p.m = v.size();
    if (v.size() != p.m)
    {
      std::fprintf(stderr, "front_sort_bench: %s:%zu: %zu values, the first line has %zu\n", path,
                   lineNo, v.size(), p.m);
      return false;
    }
    p.flat.insert(p.flat.end(), v.begin(), v.end());
    ++p.n;
  }
  if (p.n == 0)
  {
    std::fprintf(stderr, "front_sort_bench: %s holds no points\n", path);
    return false;
  }
  return true;
}

bool toFile(const std::string& path, const Points& p)
{
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f)
  {
    std::fprintf(stderr, "front_sort_bench: cannot write %s\n", path.c_str());
    return false;
  }
  for (std::size_t i = 0; i < p.n; ++i)
    for (std::size_t o = 0; o < p.m; ++o)
      std::fprintf(f, "%.17g%c", -p.flat[i * p.m + o], o + 1 == p.m ? '\n' : ' ');
  return std::fclose(f) == 0;
}

std::vector<FitnessInfo> recordsOf(const Points& p)
{
  std::vector<FitnessInfo> r;
  for (std::size_t i = 0; i < p.n; ++i)
    r.emplace_back(std::vector<double>(p.flat.begin() + i * p.m, p.flat.begin() + (i + 1) * p.m),
                   static_cast<unsigned>(i));
  return r;
}

IndexFronts sortedIndices(const Fronts& fronts)
{
  IndexFronts out;
  for (const auto& f : fronts)
  {
    out.emplace_back();
    for (const FitnessInfo& r : f)
      out.back().push_back(r.index);
    std::sort(out.back().begin(), out.back().end());
  }
  return out;
}

double seconds(std::chrono::steady_clock::time_point from)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Times every contender on one set of points; false when their fronts differ.
bool run(const Points& p, int runs)
{
  const std::vector<FitnessInfo> records = recordsOf(p);
  double best[4] = {1e300, 1e300, 1e300, 1e300};  // sort, sort + crowding, general path, hand
  Fronts sorted, general;
  IndexFronts hand;
  std::vector<double> worths(p.n);
  double worthSum = 0;
  for (int rep = 0; rep < runs; ++rep)
    for (int turn = 0; turn < 4; ++turn)
    {
      // Rotate the order from run to run, so no contender always goes first.
      const int which = (turn + rep) % 4;
      std::vector<FitnessInfo> copy(records);
      const auto t0 = std::chrono::steady_clock::now();
      if (which == 0)
        detail::front_sorter_impl(copy, sorted, 0.0);
      else if (which == 1)
      {
        detail::front_sorter_impl(copy, sorted, 0.0);
        for (std::size_t k = 0; k < sorted.size(); ++k)
          nsga2::assign_worths(sorted[k], static_cast<unsigned>(k), worths);
      }
      else if (which == 2)
        detail::m_objectives(copy, general, 0.0);
      else
        hand = referenceFronts(p.flat, p.n, p.m);
      best[which] = std::min(best[which], seconds(t0));
      if (which == 1)
      {
        worthSum = 0;
        for (double w : worths)
          worthSum += w;
      }
    }
  const IndexFronts ours = sortedIndices(sorted);
  const bool same = ours == hand && sortedIndices(general) == hand;
  std::printf("%-10s %2zu %6zu %7zu %8zu %10.4f %10.4f %10.4f %10.4f ", p.name.c_str(), p.m, p.n,
              hand.size(), hand.empty() ? 0 : hand[0].size(), best[0], best[1], best[2], best[3]);
  // A ratio only for sorts that agree.
  if (same)
    std::printf("%7.2f  same fronts\n", best[2] / best[3]);
  else
    std::printf("%7s  MISMATCH\n", "-");
  if (!std::isfinite(worthSum))
    std::printf("  (worth sum %g)\n", worthSum);
  return same;
}
}  // namespace

int main(int argc, char** argv)
{
  bool small = false;
  int runs = 7;
  const char* file = nullptr;
  const char* prefix = nullptr;
  for (int i = 1; i < argc; ++i)
  {
    if (!std::strcmp(argv[i], "--small"))
      small = true;
    else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--file") && i + 1 < argc)
      file = argv[++i];
    else if (!std::strcmp(argv[i], "--write") && i + 1 < argc)
      prefix = argv[++i];
    else
    {
      std::fprintf(stderr, "usage: front_sort_bench [--small] [--runs R] [--file F | --write PREFIX]\n");
      return 2;
    }
  }
  const std::size_t n = small ? 300 : 5000;
  if (small)
    runs = 1;

  std::vector<Points> sets;
  if (file)
  {
    sets.emplace_back();
    if (!fromFile(file, sets.back()))
      return 2;
  }
  else
    for (std::size_t m : {2, 3})
    {
      sets.push_back(uniform(n, m, 16));
      sets.push_back(layers(n, m, 16));
    }
  if (prefix)
  {
    for (const Points& p : sets)
      if (!toFile(std::string(prefix) + "-" + p.name + "-" + std::to_string(p.m) + ".txt", p))
        return 2;
    return 0;
  }

  std::printf("best of %d runs, seconds; general/hand is the general path's time over the hand-written sort's\n",
              runs);
  std::printf("%-10s %2s %6s %7s %8s %10s %10s %10s %10s %7s\n", "points", "M", "N", "fronts",
              "front 0", "sort", "+crowding", "general", "hand", "gen/hand");
  bool allSame = true;
  for (const Points& p : sets)
    allSame = run(p, runs) && allSame;
  if (!allSame)
  {
    std::printf("MISMATCH: the sorts did not give the same fronts\n");
    return 1;
  }
  return 0;
}
