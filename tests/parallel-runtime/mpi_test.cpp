// MPI jobs of the runtime: each test is one or more whole runs (qh::init,
// building the objects, qh::run, qh::finalize) on every process of the job.
// The CTest entries choose the tests of each job size with --gtest_filter.
#include <gtest/gtest.h>

#include <mpi.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "comm.h"
#include "cooperative.h"
#include "mess.h"
#include "node.h"
#include "qh_fin.h"
#include "qh_init.h"
#include "qh_run.h"
#include "recv.h"
#include "runner.h"
#include "runtime_test_util.h"
#include "scheduler.h"
#include "send.h"
#include "tags.h"

namespace {

long fileSize(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string logFile() { return "./log//" + std::to_string(getNodeRank()); }

// ---- two processes, no task farming ----

TEST(Basic, OneRunnerOnRankOneNoWorkers) {
  CommandLine cl("one_runner.xml");
  qh::init(cl.argc, cl.argv);
  unsigned seen = 0;
  FnRunner r([&] { seen = numberOfActiveRunners(); });
  qh::run();
  qh::finalize();
  EXPECT_EQ(r.runs, getNodeRank() == 1 ? 1 : 0);
  if (getNodeRank() == 1) {
    EXPECT_EQ(seen, 1u);
  }
  EXPECT_EQ(num_local_exec_runners, getNodeRank() == 1 ? 1u : 0u);
  // The termination reached both processes, the sender's own included.
  EXPECT_EQ(numberOfActiveRunners(), 0u);
  EXPECT_FALSE(atLeastOneActiveThread());
}

TEST(Basic, RunnerPlacedOnBothProcessesTerminatesOnBoth) {
  CommandLine cl("runner_everywhere.xml");
  qh::init(cl.argc, cl.argv);
  unsigned seen = 0;
  FnRunner r([&] { seen = numberOfActiveRunners(); });
  qh::run();
  qh::finalize();
  EXPECT_EQ(r.runs, 1);
  // The other process's runner may have ended already; a count of 1 would
  // have made the second termination a fatal error.
  EXPECT_GE(seen, 1u);
  EXPECT_LE(seen, 2u);
  EXPECT_EQ(num_local_exec_runners, 1u);
  EXPECT_EQ(numberOfActiveRunners(), 0u);
}

TEST(Basic, MessagesOfUnknownKindAreIgnored) {
  CommandLine cl("one_runner.xml");
  qh::init(cl.argc, cl.argv);
  FnRunner r;
  r.body = [&] {
    send(&r, 0, 77);
    sendToAll(&r, 555);
    send(&r, 1, 12);
  };
  qh::run();
  qh::finalize();
  EXPECT_EQ(numberOfActiveRunners(), 0u);
  EXPECT_EQ(r.runs, getNodeRank() == 1 ? 1 : 0);
  // They were sent before the termination, so they have been received too:
  // none is left waiting to be dispatched in the next run.
  int waiting = 0;
  MPI_Iprobe(MPI_ANY_SOURCE, MPI_ANY_TAG, MPI_COMM_WORLD, &waiting, MPI_STATUS_IGNORE);
  EXPECT_FALSE(waiting);
}

// Sends its text to a peer cooperative; the receiver hands it to its runner.
struct TextCooperative : Cooperative {
  TextCooperative* peer = nullptr;
  std::string out, in;
  int sent = 0, received = 0;
  void pack() override {
    ::pack(peer->getKey());
    ::pack(out);
  }
  void unpack() override { ::unpack(in); }
  void packSynchronizeReq() override {}
  void notifySending() override { ++sent; }
  void notifyReceiving() override {
    ++received;
    resume();
  }
};

TEST(Basic, CooperativeDataReachesThePeerOfTheOtherRunner) {
  CommandLine cl("two_runners.xml");
  qh::init(cl.argc, cl.argv);
  TextCooperative c1, c2;
  c1.peer = &c2;
  c1.out = "from runner 1";
  FnRunner r1([&] { send(&c1, 1, COOPERATIVE_TAG); });
  FnRunner r2([&] { c2.stop(); }); // until the data is in
  c1.setOwner(r1);
  c2.setOwner(r2);
  qh::run();
  qh::finalize();
  if (getNodeRank() == 0) {
    EXPECT_EQ(c1.sent, 1);
    EXPECT_EQ(c1.received + c2.received, 0);
  } else {
    EXPECT_EQ(c2.received, 1);
    EXPECT_EQ(c2.in, "from runner 1");
    EXPECT_EQ(r2.runs, 1);
  }
}

TEST(Basic, SecondRunRestartsKeysAndRunnerNumbers) {
  {
    CommandLine cl("one_runner.xml", {"--debug=true"});
    qh::init(cl.argc, cl.argv);
    Service s;
    FnRunner r;
    EXPECT_EQ(s.getKey(), 1u);
    EXPECT_EQ(r.getKey(), 2u);
    EXPECT_EQ(r.getDefinitionID(), 1u);
    qh::run();
    qh::finalize();
    std::string log = readFile(logFile());
    for (const char* line : {"]: launched the parallel runners\n", "]: finalizing\n",
                             "]: before join threads RMC\n", "]: this is the end\n",
                             "]: All the runners have terminated - now stopping the reactive threads.\n"})
      EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_EQ(log.find("my termination notification") != std::string::npos, getNodeRank() == 1);
  }
  {
    CommandLine cl("one_runner.xml");
    qh::init(cl.argc, cl.argv);
    EXPECT_EQ(fileSize(logFile()), 0) << "the log of the earlier run is emptied";
    EXPECT_EQ(getCommunicable(2), nullptr);
    FnRunner r;
    Service s;
    EXPECT_EQ(r.getKey(), 1u);
    EXPECT_EQ(r.getDefinitionID(), 1u);
    EXPECT_EQ(s.getKey(), 2u);
    EXPECT_EQ(getRunner(1), &r);
    qh::run();
    qh::finalize();
    EXPECT_EQ(r.runs, getNodeRank() == 1 ? 1 : 0);
  }
  EXPECT_EQ(MPIThreadedEnv::numberOfInitializations(), 1u);
}

size_t countLines(const std::string& log, const std::string& msg) {
  size_t n = 0;
  for (size_t at = log.find("]: " + msg + "\n"); at != std::string::npos;
       at = log.find("]: " + msg + "\n", at + 1))
    ++n;
  return n;
}

TEST(Basic, RunWithoutPlacedRunnerEndsCleanly) {
  CommandLine cl("no_runner.xml", {"--debug=true"});
  qh::init(cl.argc, cl.argv);
  FnRunner r; // defined, but no node lists it
  qh::run();
  qh::finalize(); // would wait for ever on the sleeping workers
  EXPECT_EQ(r.runs, 0);
  EXPECT_EQ(numberOfActiveRunners(), 0u);
  // No runner thread started here, and every worker (2 on rank 0, 1 on
  // rank 1) left its loop itself.
  std::string log = readFile(logFile());
  EXPECT_EQ(countLines(log, "launched the parallel runners"), 1u);
  EXPECT_EQ(countLines(log, "Worker finished execution."), getNodeRank() == 0 ? 2u : 1u);
  EXPECT_EQ(countLines(log, "finalizing"), 1u);
}

TEST(Basic, FinalizeWithoutRunReturns) {
  CommandLine cl("no_runner.xml");
  qh::init(cl.argc, cl.argv);
  FnRunner r;
  qh::finalize();
  EXPECT_EQ(r.runs, 0);
}

// ---- the scheduler, driven by hand while the communicator sleeps ----

// Messages of other kinds that this process sent itself stay waiting.
void receiveOwn(int tag) {
  MPI_Status status;
  MPI_Probe(getNodeRank(), tag, MPI_COMM_WORLD, &status);
  receiveMessage(getNodeRank(), tag);
  initMessage();
}

void deliverToSelf(int tag, int rank, unsigned value) {
  initMessage(tag);
  pack(rank);
  pack(value);
  sendMessage(getNodeRank(), tag);
  receiveOwn(tag);
  dispatchMessage(getNodeRank(), tag);
}

struct Allocation {
  unsigned key;
  int rank;
  unsigned worker;
  bool operator==(const Allocation& o) const {
    return key == o.key && rank == o.rank && worker == o.worker;
  }
};

Allocation nextAllocation() {
  Allocation a{0, -1, 0};
  receiveOwn(RESOURCE_ALLOCATION_TAG);
  unpack(a.key);
  unpack(a.rank);
  unpack(a.worker);
  return a;
}

std::vector<SCHED_RESOURCE> freeWorkers() {
  std::vector<SCHED_RESOURCE> out;
  std::queue<SCHED_RESOURCE> copy = resources;
  for (; !copy.empty(); copy.pop())
    out.push_back(copy.front());
  return out;
}

TEST(Scheduler, PairsRequestsAndWorkersFirstComeFirstServed) {
  CommandLine cl("sched.xml");
  qh::init(cl.argc, cl.argv);
  if (getNodeRank() == 0) {
    // Only rank 1's last node gives its workers.
    std::vector<SCHED_RESOURCE> initial{{0, 1}, {1, 1}, {1, 2}};
    EXPECT_EQ(freeWorkers(), initial);
    EXPECT_EQ(initNumberOfRes, 3u);
    EXPECT_TRUE(allResourcesFree());

    for (unsigned k = 101; k <= 105; ++k)
      deliverToSelf(RESOURCE_REQUEST_TAG, 0, k);
    EXPECT_EQ(nextAllocation(), (Allocation{101, 0, 1}));
    EXPECT_EQ(nextAllocation(), (Allocation{102, 1, 1}));
    EXPECT_EQ(nextAllocation(), (Allocation{103, 1, 2}));
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_FALSE(allResourcesFree());

    // The worker that comes back goes to the oldest waiting request.
    initMessage(TASK_DONE_TAG);
    pack(1);
    pack(2u);
    sendMessage(0, TASK_DONE_TAG);
    receiveOwn(TASK_DONE_TAG);
    dispatchMessage(0, TASK_DONE_TAG);
    EXPECT_EQ(nextAllocation(), (Allocation{104, 1, 2}));

    // Unknown workers and workers that are already free change nothing.
    struct Stray {
      int rank;
      unsigned worker;
    } strays[] = {{1, 3}, {7, 1}, {2, 1}, {0, 0}};
    for (const Stray& s : strays) {
      initMessage(TASK_DONE_TAG);
      pack(s.rank);
      pack(s.worker);
      sendMessage(0, TASK_DONE_TAG);
      receiveOwn(TASK_DONE_TAG);
      dispatchMessage(0, TASK_DONE_TAG);
      EXPECT_EQ(numResourcesFree(), 0u);
      EXPECT_EQ(requests.size(), 1u);
    }
    initMessage(TASK_DONE_TAG);
    pack(0);
    pack(1u);
    sendMessage(0, TASK_DONE_TAG);
    receiveOwn(TASK_DONE_TAG);
    dispatchMessage(0, TASK_DONE_TAG);
    EXPECT_EQ(nextAllocation(), (Allocation{105, 0, 1}));
    for (int twice = 0; twice < 2; ++twice) {
      initMessage(TASK_DONE_TAG);
      pack(1);
      pack(1u);
      sendMessage(0, TASK_DONE_TAG);
      receiveOwn(TASK_DONE_TAG);
      dispatchMessage(0, TASK_DONE_TAG);
      EXPECT_EQ(numResourcesFree(), 1u);
    }
    EXPECT_FALSE(allResourcesFree());
    waitBuffers();
  } else {
    EXPECT_EQ(initNumberOfRes, 0u) << "only the group's scheduler manages workers";
    EXPECT_TRUE(allResourcesFree());
  }
  qh::finalize();
}

// ---- task farming over four processes and two groups ----

TEST(Farm, TasksRunOnWorkersOfSeveralProcessesAndEveryResultArrivesOnce) {
  const unsigned tasks = 12;
  for (int phase = 0; phase < 2; ++phase) {
    SCOPED_TRACE("phase " + std::to_string(phase + 1));
    CommandLine cl("farm.xml");
    qh::init(cl.argc, cl.argv);
    SquareService s1, s2;
    s1.sleep_ms = s2.sleep_ms = 2;
    FnRunner r1([&] { s1.runTasks(tasks); });
    FnRunner r2([&] { s2.runTasks(tasks); });
    s1.setOwner(r1);
    s2.setOwner(r2);
    EXPECT_EQ(r1.getDefinitionID(), 1u);
    qh::run();
    qh::finalize();

    struct Check {
      FnRunner& runner;
      SquareService& service;
      int requester;
      std::set<int> group;
    } checks[] = {{r1, s1, 1, {0, 1}}, {r2, s2, 3, {2, 3}}};
    for (Check& c : checks) {
      if (getNodeRank() != c.requester) {
        EXPECT_EQ(c.runner.runs, 0);
        continue;
      }
      ASSERT_EQ(c.runner.runs, 1);
      ASSERT_EQ(c.service.results.size(), tasks);
      std::set<int> ranks;
      std::set<std::pair<int, unsigned>> workers;
      for (unsigned i = 0; i < tasks; ++i) {
        const SquareService::Result& r = c.service.results[i];
        EXPECT_EQ(r.count, 1) << "task " << i;
        long input = static_cast<long>(i) + 3;
        EXPECT_EQ(r.value, input * input + 1) << "task " << i;
        EXPECT_TRUE(c.group.count(r.rank)) << "task " << i << " ran on rank " << r.rank;
        ranks.insert(r.rank);
        workers.insert({r.rank, r.worker});
      }
      EXPECT_EQ(ranks, c.group) << "the tasks go to the workers' own processes";
      EXPECT_EQ(workers.size(), 3u);
    }
    EXPECT_EQ(numberOfActiveRunners(), 0u);
  }
}

// ---- a task granted to an idle worker starts while another worker is busy ----

std::atomic<bool> second_started{false};
std::atomic<bool> first_saw_second{false};

TEST(Prompt, GrantedTaskStartsWhileAnotherWorkerIsBusy) {
  second_started = false;
  first_saw_second = false;
  CommandLine cl("prompt.xml");
  qh::init(cl.argc, cl.argv);
  SquareService slow, quick;
  // The slow task lasts until the quick one has started, at most 5 s.
  slow.onExecute = [](WORKER_ID) {
    long long until = nowNs() + 5000000000LL;
    while (!second_started && nowNs() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    first_saw_second = second_started.load();
  };
  quick.onExecute = [](WORKER_ID) { second_started = true; };
  FnRunner r1([&] { slow.runTasks(1); });
  FnRunner r2([&] {
    // Asked for once the slow task is surely running.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    quick.runTasks(1);
  });
  slow.setOwner(r1);
  quick.setOwner(r2);
  qh::run();
  qh::finalize();
  if (getNodeRank() == 0) {
    EXPECT_TRUE(first_saw_second.load())
        << "the second task waited for the first one to end";
  } else {
    ASSERT_EQ(slow.results.size(), 1u);
    ASSERT_EQ(quick.results.size(), 1u);
    const auto& a = slow.results[0];
    const auto& b = quick.results[0];
    EXPECT_NE(a.worker, b.worker);
    EXPECT_LT(b.started, a.ended);
    std::printf("second task started %.1f ms after the first one\n",
                (static_cast<double>(b.started) - static_cast<double>(a.started)) / 1e6);
  }
}

std::atomic<int> running_together{0};
std::atomic<bool> overlapped{false};

TEST(Prompt, TwoWorkersOfOneProcessKeepTheirOwnTaskOfOneService) {
  running_together = 0;
  overlapped = false;
  CommandLine cl("prompt.xml");
  qh::init(cl.argc, cl.argv);
  SquareService s;
  // Both tasks are unpacked before either computes its result.
  s.onExecute = [](WORKER_ID) {
    ++running_together;
    long long until = nowNs() + 5000000000LL;
    while (running_together < 2 && nowNs() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (running_together >= 2)
      overlapped = true;
  };
  FnRunner r1([&] { s.runTasks(2); });
  FnRunner r2;
  s.setOwner(r1);
  qh::run();
  qh::finalize();
  if (getNodeRank() == 0) {
    EXPECT_TRUE(overlapped.load());
  } else {
    ASSERT_EQ(s.results.size(), 2u);
    EXPECT_EQ(s.results[0].value, 3 * 3 + 1);
    EXPECT_EQ(s.results[1].value, 4 * 4 + 1);
    EXPECT_NE(s.results[0].worker, s.results[1].worker);
  }
}

// ---- waiting with nothing to do ----

double cpuSeconds() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs qh::run and qh::finalize, printing and returning the processor and
// wall seconds they took on this process.
struct RunTimes {
  double cpu, wall;
};
RunTimes timedRun() {
  const long long wall0 = nowNs();
  const double cpu0 = cpuSeconds();
  qh::run();
  qh::finalize();
  const RunTimes t{cpuSeconds() - cpu0, static_cast<double>(nowNs() - wall0) / 1e9};
  std::printf("rank %d: %.3f s of processor time in %.3f s\n", getNodeRank(), t.cpu, t.wall);
  return t;
}

// Rank 0 has no thread to run; rank 1's runner spends the second passive,
// as one blocked in a parallel evaluation is. Neither communicator may spin.
TEST(Idle, AProcessWaitingASecondUsesLittleProcessorTime) {
  CommandLine cl("one_runner.xml");
  qh::init(cl.argc, cl.argv);
  FnRunner r;
  r.body = [&] {
    r.setPassive();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    r.setActive();
  };
  const auto [cpu, wall] = timedRun();
  EXPECT_GE(wall, 0.9);
  EXPECT_LT(cpu, wall / 3);
}

// Rank 1 starts its run while rank 0 is still setting up: it waits for its
// peer at the run's start without spinning.
TEST(Idle, AProcessWaitingForASlowPeerToStartUsesLittleProcessorTime) {
  CommandLine cl("one_runner.xml");
  qh::init(cl.argc, cl.argv);
  FnRunner r;
  if (getNodeRank() == 0)
    std::this_thread::sleep_for(std::chrono::seconds(1));
  const auto [cpu, wall] = timedRun();
  if (getNodeRank() == 1) {
    EXPECT_GE(wall, 0.9);
    EXPECT_LT(cpu, wall / 3);
  }
}

} // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
