// Cost of fine-grained task farming, as a job of 3 processes.
//
// Farm: runner 1 (rank 1) evaluates `generations` populations of 100 real
// vectors of 500 genes through qhPopEval, one task per individual, on the 5
// workers of farm3.xml (2 on rank 0, 1 on rank 1, 2 on rank 2; the scheduler
// on rank 0), the parallel real-valued EA's shape without its variation.
//
// By hand: the same genomes go from rank 1 to the same ranks with plain
// MPI_Send/MPI_Recv (one thread per rank): up to 2 tasks out at each of ranks
// 0 and 2, rank 1 evaluating one task itself while all are out, each result
// (fitness, individual's number) sent back as soon as it is computed.
//
// Each side runs `repeats` times, alternated. Printed: wall time, tasks per
// second, and for the farm the communicator threads' processor time (per
// task and as a share of the wall time, the busiest rank). Exits non-zero
// when the two sides did not compute the same fitnesses.
//
//   mpiexec -n 3 farm_bench [--quick] [--generations=N] [--repeats=N] [schema]
#include <mpi.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "qhEvalFunc.h"
#include "qhPopEval.h"
#include "qh_fin.h"
#include "qh_init.h"
#include "qh_run.h"
#include "qhWrapper.h"
#include "rmc/mpi/node.h"
#include "vyPop.h"
#include "vyReal.h"

namespace {

typedef vyReal<double> Indi;

const unsigned kPopSize = 100;
const unsigned kGenes = 500;
const int kRanks = 3;
const int kMaster = 1;
const int kTaskTag = 1;
const int kResultTag = 2;
const int kStopTag = 3;

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Reads every gene, so a genome damaged on the way changes the fitness.
double sphere(const Indi& x) {
  double s = 0;
  for (double g : x)
    s += g * g;
  return s;
}
double sphereOf(const double* x) {
  double s = 0;
  for (unsigned i = 0; i < kGenes; ++i)
    s += x[i] * x[i];
  return s;
}

// Gene i of individual k of generation g: the same on both sides.
double gene(unsigned g, unsigned k, unsigned i) {
  unsigned long long h = (g * 1000003ULL + k) * 2654435761ULL + i * 40503ULL + 12345ULL;
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 32;
  return static_cast<double>(h % 200001ULL) / 100000.0 - 1.0;
}

// The ids of this process's threads.
std::set<int> threadIds() {
  std::set<int> ids;
  if (DIR* d = opendir("/proc/self/task")) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.')
        ids.insert(std::atoi(e->d_name));
    closedir(d);
  }
  return ids;
}

// Processor time of one thread of this process, in seconds; -1 once it ended.
double threadCpu(int tid) {
  std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/stat");
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t p = s.rfind(')');
  if (p == std::string::npos)
    return -1;
  // After the name: state (field 3) ... utime (14), stime (15).
  std::vector<std::string> f;
  std::size_t i = p + 2;
  while (i < s.size() && f.size() < 13) {
    std::size_t j = s.find(' ', i);
    f.push_back(s.substr(i, j - i));
    i = j == std::string::npos ? s.size() : j + 1;
  }
  if (f.size() < 13)
    return -1;
  return static_cast<double>(std::atoll(f[11].c_str()) + std::atoll(f[12].c_str())) /
         static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Follows one thread's processor time until stopped; the thread's entry
// vanishes when it ends, so the last reading is kept.
struct CpuWatch {
  int tid = -1;
  std::atomic<bool> stop{false};
  double last = 0;
  std::thread t;
  void begin(int id) {
    tid = id;
    t = std::thread([this] {
      while (!stop) {
        double c = threadCpu(tid);
        if (c >= 0)
          last = c;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
  }
  double end() {
    stop = true;
    t.join();
    return last;
  }
};

struct Side {
  double wall = 0;
  double commPerTask = 0; // seconds of communicator time per task, busiest rank
  double commShare = 0;   // of the wall time, busiest rank
  std::vector<double> fitness;
};

struct FillAndEval {
  qhPopEval<Indi>* eval = nullptr;
  unsigned generations = 0;
  std::vector<double> fitness;
  void operator()(vyPop<Indi>& pop) {
    for (unsigned g = 0; g < generations; ++g) {
      for (unsigned k = 0; k < kPopSize; ++k)
        for (unsigned i = 0; i < kGenes; ++i)
          pop[k][i] = gene(g, k, i);
      (*eval)(pop);
      for (const Indi& x : pop)
        fitness.push_back(x.invalid() ? -1.0 : x.fitness());
    }
  }
};

Side runFarm(const std::string& schema, unsigned generations) {
  std::string opt = "--schema=" + schema;
  std::vector<char*> args = {const_cast<char*>("farm_bench"), &opt[0], nullptr};
  int argc = 2;
  char** argv = args.data();
  const std::set<int> before = threadIds();
  qh::init(argc, argv);
  if (getNumberOfNodes() != kRanks)
    fatalError("farm_bench: run it as a job of " + std::to_string(kRanks) + " processes");
  // The communicator is the last thread qh::init started (MPI's own come
  // first: it initialises MPI before its thread starts).
  int comm = -1;
  for (int id : threadIds())
    if (!before.count(id))
      comm = std::max(comm, id);
  CpuWatch watch;
  watch.begin(comm);
  const double cpu0 = threadCpu(comm);

  qhEvalFunc<Indi, double> plain(sphere);
  qhPopEval<Indi> eval(plain);
  vyPop<Indi> pop;
  for (unsigned k = 0; k < kPopSize; ++k)
    pop.push_back(Indi(kGenes, 0.0));
  FillAndEval body;
  body.eval = &eval;
  body.generations = generations;
  qhWrapper runner(body, pop);
  eval.setOwner(runner);

  MPI_Barrier(MPI_COMM_WORLD);
  const double t0 = now();
  qh::run(); // starts the run; qh::finalize waits for its end
  qh::finalize();
  const double t1 = now();
  const double cpu = watch.end() - cpu0;

  Side s;
  s.fitness = body.fitness;
  double wall = t1 - t0;
  MPI_Allreduce(&wall, &s.wall, 1, MPI_DOUBLE, MPI_MAX, MPI_COMM_WORLD);
  MPI_Allreduce(&cpu, &s.commPerTask, 1, MPI_DOUBLE, MPI_MAX, MPI_COMM_WORLD);
  s.commShare = s.commPerTask / s.wall;
  s.commPerTask /= static_cast<double>(generations) * kPopSize;
  return s;
}

Side runByHand(unsigned generations) {
  const int rank = getNodeRank();
  Side s;
  std::vector<double> task(kGenes + 1), result(2);
  MPI_Barrier(MPI_COMM_WORLD);
  const double t0 = now();
  if (rank == kMaster) {
    const int slots[kRanks] = {2, 0, 2}; // the master's own worker evaluates in place
    std::vector<double> genes(static_cast<std::size_t>(kPopSize) * kGenes);
    for (unsigned g = 0; g < generations; ++g) {
      for (unsigned k = 0; k < kPopSize; ++k)
        for (unsigned i = 0; i < kGenes; ++i)
          genes[k * kGenes + i] = gene(g, k, i);
      std::vector<double> fit(kPopSize, -1.0);
      int out[kRanks] = {0, 0, 0};
      unsigned next = 0, back = 0;
      while (back < kPopSize) {
        for (int r = 0; r < kRanks && next < kPopSize; ++r)
          while (out[r] < slots[r] && next < kPopSize) {
            task[0] = next;
            std::memcpy(&task[1], &genes[next * kGenes], kGenes * sizeof(double));
            MPI_Send(task.data(), kGenes + 1, MPI_DOUBLE, r, kTaskTag, MPI_COMM_WORLD);
            ++out[r];
            ++next;
          }
        if (next < kPopSize) {
          fit[next] = sphereOf(&genes[next * kGenes]);
          ++next;
          ++back;
        }
        if (out[0] + out[2] > 0) {
          MPI_Status st;
          MPI_Recv(result.data(), 2, MPI_DOUBLE, MPI_ANY_SOURCE, kResultTag, MPI_COMM_WORLD, &st);
          fit[static_cast<unsigned>(result[1])] = result[0];
          --out[st.MPI_SOURCE];
          ++back;
        }
      }
      s.fitness.insert(s.fitness.end(), fit.begin(), fit.end());
    }
    for (int r = 0; r < kRanks; ++r)
      if (r != kMaster)
        MPI_Send(nullptr, 0, MPI_DOUBLE, r, kStopTag, MPI_COMM_WORLD);
  } else {
    for (;;) {
      MPI_Status st;
      MPI_Recv(task.data(), kGenes + 1, MPI_DOUBLE, kMaster, MPI_ANY_TAG, MPI_COMM_WORLD, &st);
      if (st.MPI_TAG == kStopTag)
        break;
      result[0] = sphereOf(&task[1]);
      result[1] = task[0];
      MPI_Send(result.data(), 2, MPI_DOUBLE, kMaster, kResultTag, MPI_COMM_WORLD);
    }
  }
  double wall = now() - t0;
  MPI_Allreduce(&wall, &s.wall, 1, MPI_DOUBLE, MPI_MAX, MPI_COMM_WORLD);
  return s;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

} // namespace

int main(int argc, char** argv) {
  unsigned generations = 2000, repeats = 3;
  std::string schema = VY_BENCH_SCHEMA;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--quick") {
      generations = 20;
      repeats = 1;
    } else if (a.rfind("--generations=", 0) == 0) {
      generations = static_cast<unsigned>(std::atoi(a.c_str() + 14));
    } else if (a.rfind("--repeats=", 0) == 0) {
      repeats = static_cast<unsigned>(std::atoi(a.c_str() + 10));
    } else {
      schema = a;
    }
  }
  if (generations == 0 || repeats == 0) {
    std::fprintf(stderr, "farm_bench: --generations and --repeats take a positive number\n");
    return 2;
  }
  const double tasks = static_cast<double>(generations) * kPopSize;
  std::vector<double> farmWall, handWall, perTask, share;
  bool same = true;
  int rank = 0;
  for (unsigned r = 0; r < repeats; ++r) {
    // Alternated, so a change of the machine's load falls on both sides.
    Side hand, farm;
    if (r % 2 == 0) {
      farm = runFarm(schema, generations);
      hand = runByHand(generations);
    } else {
      hand = runByHand(generations);
      farm = runFarm(schema, generations);
    }
    rank = getNodeRank();
    int ok = 1;
    if (rank == kMaster) {
      ok = farm.fitness.size() == hand.fitness.size() && farm.fitness.size() == tasks;
      for (std::size_t i = 0; ok && i < farm.fitness.size(); ++i)
        ok = farm.fitness[i] == hand.fitness[i];
    }
    MPI_Bcast(&ok, 1, MPI_INT, kMaster, MPI_COMM_WORLD);
    same = same && ok;
    farmWall.push_back(farm.wall);
    handWall.push_back(hand.wall);
    perTask.push_back(farm.commPerTask);
    share.push_back(farm.commShare);
    if (rank == 0)
      std::printf("run %u: farm %.3f s (%.0f tasks/s, communicator %.1f us/task, %.0f %% of a core), "
                  "by hand %.3f s (%.0f tasks/s)\n",
                  r + 1, farm.wall, tasks / farm.wall, farm.commPerTask * 1e6, farm.commShare * 100,
                  hand.wall, tasks / hand.wall);
  }
  if (rank == 0) {
    if (!same) {
      std::printf("the two sides computed different fitnesses: no ratio\n");
    } else {
      const double f = median(farmWall), h = median(handWall);
      std::printf("%u generations of %u x %u genes, %u runs each, medians:\n", generations, kPopSize, kGenes,
                  repeats);
      std::printf("  farm    %.3f s  %.0f tasks/s  communicator %.1f us/task, %.0f %% of a core "
                  "(range %.0f-%.0f %%)\n",
                  f, tasks / f, median(perTask) * 1e6, median(share) * 100,
                  *std::min_element(share.begin(), share.end()) * 100,
                  *std::max_element(share.begin(), share.end()) * 100);
      std::printf("  by hand %.3f s  %.0f tasks/s\n", h, tasks / h);
      std::printf("  farm / by hand: %.2f (wall range %.3f-%.3f s against %.3f-%.3f s)\n", f / h,
                  *std::min_element(farmWall.begin(), farmWall.end()),
                  *std::max_element(farmWall.begin(), farmWall.end()),
                  *std::min_element(handWall.begin(), handWall.end()),
                  *std::max_element(handWall.begin(), handWall.end()));
    }
  }
  return same ? 0 : 1;
}
