// Threads, reactive threads, communicables and runners inside one process;
// no MPI is involved.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "communicable.h"
#include "cooperative.h"
#include "node.h"
#include "qh_param.h"
#include "reac_thread.h"
#include "runner.h"
#include "service.h"
#include "thread.h"
#include "vyLauncherRank.h"

namespace {

// Checks the thread, lookup and notification rules on objects built directly in each test, several
// of them driven from real threads. The init calls run before a test's body, because constructing
// an object enters it in process-wide tables and takes the next key. The tests then read those
// shared globals, such as the active count and the list of reactive threads, beside the objects'
// own results. Small subclasses fill in the required overrides and count the calls of interest.
class ParallelRuntimeObjects : public ::testing::Test {
protected:
  void SetUp() override {
    initCommunicableEnv();
    initThreadsEnv();
    initReactiveThreadsEnv();
    initRunnersEnv();
  }
};

struct IdleThread : Thread {
  void start() override {}
};

// Start() returns only after sleep() does, so a joined Sleeper has been woken, and woken tells how
// often.
struct Sleeper : ReactiveThread {
  std::atomic<int> woken{0};
  void start() override {
    sleep();
    ++woken;
  }
};

struct NoopRunner : Runner {
  void run() override {}
};

struct NoopCooperative : Cooperative {
  void pack() override {}
  void unpack() override {}
  void packSynchronizeReq() override {}
};

// The count moves only when an object's flag changes: a twice gives 1, b makes it 2, a twice
// passive gives 1, and b's repeated setPassive() must leave 0, not -1.
TEST_F(ParallelRuntimeObjects, ActiveFlagIsCountedOnce) {
  IdleThread a, b;
  a.setActive();
  a.setActive();
  EXPECT_EQ(num_act.load(), 1);
  EXPECT_TRUE(atLeastOneActiveThread());
  b.setActive();
  EXPECT_EQ(num_act.load(), 2);
  a.setPassive();
  a.setPassive();
  EXPECT_EQ(num_act.load(), 1);
  b.setPassive();
  EXPECT_FALSE(atLeastOneActiveThread());
  b.setPassive();
  EXPECT_EQ(num_act.load(), 0);
}

// Each driver has its own object, so only the shared count is contended. Every round ends passive,
// so a lost update among the 8 x 2000 rounds would show as a nonzero total.
TEST_F(ParallelRuntimeObjects, ActiveCountStaysExactUnderConcurrentThreads) {
  std::vector<IdleThread> threads(8);
  std::vector<std::thread> drivers;
  for (auto& t : threads)
    drivers.emplace_back([&t] {
      for (int i = 0; i < 2000; ++i) {
        t.setActive();
        t.setActive();
        t.setPassive();
      }
    });
  for (auto& d : drivers)
    d.join();
  EXPECT_EQ(num_act.load(), 0);
}

TEST_F(ParallelRuntimeObjects, WakeUpBeforeSleepIsKept) {
  Sleeper s;
  // No thread is sleeping yet. If this signal were dropped, sleep() would block and joinThreads()
  // would never return.
  s.wakeUp();
  std::vector<pthread_t*> handles;
  addThread(&s, handles);
  joinThreads(handles);
  EXPECT_EQ(s.woken.load(), 1);
  EXPECT_TRUE(handles.empty());
}

TEST_F(ParallelRuntimeObjects, SleepForTimesOutWithoutWakeUp) {
  Sleeper s;
  EXPECT_FALSE(s.sleepFor(2000000L));
  // The first call timed out with false; this signal is kept and makes the next call return true.
  s.wakeUp();
  EXPECT_TRUE(s.sleepFor(2000000L));
}

TEST_F(ParallelRuntimeObjects, StopReactiveThreadsWakesEachOnceAndEmptiesTheList) {
  Sleeper a, b, c;
  ASSERT_EQ(reac_threads.size(), 3u);
  std::vector<pthread_t*> handles;
  addThread(&a, handles);
  addThread(&b, handles);
  addThread(&c, handles);
  // The threads may not have reached sleep() yet; an early wake-up still counts, so the total is 3
  // either way.
  stopReactiveThreads();
  joinThreads(handles);
  EXPECT_EQ(a.woken + b.woken + c.woken, 3);
  EXPECT_TRUE(reac_threads.empty());
  stopReactiveThreads(); // nothing left to wake
}

// Services, runners and cooperatives draw keys from one sequence, while definition numbers count
// runners alone: r2 is the fourth object but the second runner.
TEST_F(ParallelRuntimeObjects, KeysFollowConstructionOrderAndRestartAfterReset) {
  Service s;
  NoopRunner r1;
  NoopCooperative c;
  NoopRunner r2;
  EXPECT_EQ(s.getKey(), 1u);
  EXPECT_EQ(r1.getKey(), 2u);
  EXPECT_EQ(c.getKey(), 3u);
  EXPECT_EQ(r2.getKey(), 4u);
  EXPECT_EQ(r1.getDefinitionID(), 1u);
  EXPECT_EQ(r2.getDefinitionID(), 2u);
  EXPECT_EQ(Communicable::num_comm, 4u);
  EXPECT_EQ(num_def_runners, 2u);
  ASSERT_EQ(the_runners.size(), 2u);
  EXPECT_EQ(the_runners[0], &r1);

  // The earlier objects are still alive, but the tables forget them: key 1 finds nothing until the
  // next runner takes it.
  initCommunicableEnv();
  initRunnersEnv();
  EXPECT_EQ(getCommunicable(1), nullptr);
  EXPECT_TRUE(the_runners.empty());
  NoopRunner again;
  EXPECT_EQ(again.getKey(), 1u);
  EXPECT_EQ(again.getDefinitionID(), 1u);
  EXPECT_EQ(getCommunicable(1), &again);
}

TEST_F(ParallelRuntimeObjects, TypedLookupsAreCheckedAndBounded) {
  Service s;
  NoopRunner r;
  NoopCooperative c;
  struct Case {
    unsigned key;
    bool service, runner, cooperative;
  } cases[] = {
      {0, false, false, false}, {1, true, false, false},    {2, false, true, false},
      {3, false, false, true},  {4, false, false, false}, {1000000, false, false, false},
  };
  // Keys 1 to 3 follow the declarations above. 0 and 4 lie just outside that range and 1000000 far
  // beyond it, so both bounds are tried.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.key);
    EXPECT_EQ(getService(k.key) != nullptr, k.service);
    EXPECT_EQ(getRunner(k.key) != nullptr, k.runner);
    EXPECT_EQ(getCooperative(k.key) != nullptr, k.cooperative);
  }
  EXPECT_EQ(getCommunicable(0), nullptr);
  EXPECT_EQ(getCommunicable(2), static_cast<Communicable*>(&r));
}

TEST_F(ParallelRuntimeObjects, StopBlocksUntilResumeAndLockExcludes) {
  Service s;
  std::atomic<bool> released{false};
  std::thread blocked([&] {
    s.stop();
    released = true;
  });
  // Gives the thread time to reach stop(); without the pause, an unset flag could just mean it had
  // not started.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(released.load());
  s.resume();
  blocked.join();
  EXPECT_TRUE(released.load());

  // A plain int, so only the service's lock keeps the 4 x 1000 increments exact.
  int shared = 0;
  std::vector<std::thread> users;
  for (int t = 0; t < 4; ++t)
    users.emplace_back([&] {
      for (int i = 0; i < 1000; ++i) {
        s.lock();
        ++shared;
        s.unlock();
      }
    });
  for (auto& u : users)
    u.join();
  EXPECT_EQ(shared, 4000);
}

struct CountingService : Service {
  int all = 0;
  void notifySendingAllResourceRequests() override { ++all; }
  // Sets the outstanding count directly, so the countdown can be tested without sending requests.
  void outstanding(unsigned n) { num_sending_resource_requests = n; }
};

TEST_F(ParallelRuntimeObjects, LastResourceRequestSentIsAnnouncedOnce) {
  CountingService s;
  // Nothing is outstanding: a stray notification must not wrap the count.
  s.notifySendingResourceRequest();
  EXPECT_EQ(s.all, 0);
  // The count goes 3, 2, 1, 0, and the announcement comes on reaching 0; one more notification
  // must not repeat it.
  s.outstanding(3);
  s.notifySendingResourceRequest();
  s.notifySendingResourceRequest();
  EXPECT_EQ(s.all, 0) << "announced before the last request went out";
  s.notifySendingResourceRequest();
  EXPECT_EQ(s.all, 1);
  s.notifySendingResourceRequest();
  EXPECT_EQ(s.all, 1);
}

// The launcher's variables, set as a row gives them and put back afterwards
// (the test may itself run under a launcher).
class LauncherEnvironment {
public:
  typedef std::vector<std::pair<const char*, const char*>> Variables;
  explicit LauncherEnvironment(const Variables& set) {
    for (const char* name : names) {
      const char* old = std::getenv(name);
      saved.emplace_back(name, old ? std::make_pair(true, std::string(old)) : std::make_pair(false, std::string()));
      unsetenv(name);
    }
    for (const auto& v : set)
      setenv(v.first, v.second, 1);
  }
  ~LauncherEnvironment() {
    for (const auto& s : saved)
      if (s.second.first)
        setenv(s.first, s.second.second.c_str(), 1);
      else
        unsetenv(s.first);
  }

private:
  static constexpr const char* names[] = {"PMI_RANK", "PMI_FD", "PMI_PORT", "PMIX_RANK", "OMPI_COMM_WORLD_RANK"};
  std::vector<std::pair<const char*, std::pair<bool, std::string>>> saved;
};

struct LauncherCase {
  const char* name;
  LauncherEnvironment::Variables variables;
  int rank;
};

TEST(LauncherRank, ReadFromTheLauncherEnvironmentOnly) {
  const LauncherCase cases[] = {
      {"started alone", {}, -1},
      {"MPICH over a descriptor", {{"PMI_RANK", "2"}, {"PMI_FD", "5"}}, 2},
      {"MPICH over a port", {{"PMI_RANK", "0"}, {"PMI_PORT", "host:4000"}}, 0},
      // Without the launcher's connection MPI starts the process alone.
      {"a stray PMI_RANK", {{"PMI_RANK", "2"}}, -1},
      {"PMIx", {{"PMIX_RANK", "3"}}, 3},
      {"Open MPI", {{"OMPI_COMM_WORLD_RANK", "1"}}, 1},
      {"not a number", {{"PMI_RANK", "one"}, {"PMI_FD", "5"}}, -1},
      {"empty", {{"PMI_RANK", ""}, {"PMI_FD", "5"}}, -1},
      {"negative", {{"PMI_RANK", "-1"}, {"PMI_FD", "5"}}, -1},
      {"trailing text", {{"PMI_RANK", "1 "}, {"PMI_FD", "5"}}, -1},
      {"beyond int", {{"PMIX_RANK", "99999999999"}}, -1},
  };
  for (const LauncherCase& c : cases) {
    LauncherEnvironment env(c.variables);
    EXPECT_EQ(vyLauncherRank(), c.rank) << c.name;
  }
}

// What the option answer says goes to standard error, from the job's first
// process only: a death test sees it.
void answer(std::vector<std::string> words, const std::function<void()>& check = nullptr) {
  std::vector<char*> argv;
  for (std::string& w : words)
    argv.push_back(&w[0]);
  argv.push_back(nullptr);
  qh::answerOptions(static_cast<int>(words.size()), argv.data(), "", [](vyParser&) {}, check);
}

TEST(AnswerOptionsDeathTest, TheFirstProcessSaysWhyEveryProcessEnds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  {
    // A process that MPI starts alone is its job's first.
    LauncherEnvironment env(LauncherEnvironment::Variables{{"PMI_RANK", "1"}});
    EXPECT_EXIT(answer({"prog", "@no-such.param"}), testing::ExitedWithCode(1),
                "Could not open response file: no-such.param");
  }
  {
    LauncherEnvironment env(LauncherEnvironment::Variables{});
    EXPECT_EXIT(answer({"prog"}, [] { throw std::invalid_argument("prog: size out of range"); }),
                testing::ExitedWithCode(1), "prog: size out of range");
  }
  {
    LauncherEnvironment env(LauncherEnvironment::Variables{{"PMI_RANK", "1"}, {"PMI_FD", "5"}});
    EXPECT_EXIT(answer({"prog"}, [] { throw std::invalid_argument("prog: size out of range"); }),
                testing::ExitedWithCode(1), "^$");
  }
}

TEST(AnswerOptions, ReturnsWhenTheOptionsStand) {
  LauncherEnvironment env(LauncherEnvironment::Variables{});
  bool checked = false;
  answer({"prog", "--debug=false"}, [&] { checked = true; });
  EXPECT_TRUE(checked);
}

} // namespace
