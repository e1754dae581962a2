// What is shared by the runtime's MPI test jobs: a command line per run, a
// runner running a function, and a task-farming service with per-worker slots.
#ifndef VY_TESTS_RUNTIME_TEST_UTIL_H
#define VY_TESTS_RUNTIME_TEST_UTIL_H

#include <chrono>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "mess.h"
#include "node.h"
#include "runtime_command_line.h"
#include "runner.h"
#include "service.h"
#include "worker.h"

#ifndef VY_TEST_SCHEMAS
#error "VY_TEST_SCHEMAS must name the directory of the test schemas"
#endif

// A command line naming one of the test schemas.
struct CommandLine : RuntimeCommandLine {
  explicit CommandLine(const std::string& schema, std::vector<std::string> extra = {})
      : RuntimeCommandLine("runtime_test", std::string(VY_TEST_SCHEMAS) + "/" + schema,
                           std::move(extra)) {}
};

struct FnRunner : Runner {
  explicit FnRunner(std::function<void()> f = {}) : body(std::move(f)) {}
  void run() override {
    ++runs;
    if (body)
      body();
  }
  std::function<void()> body;
  int runs = 0;
};

inline long long nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Farms out tasks "compute input * input + 1"; the result also names the
// rank and worker that ran the task. Each worker of the process has its own
// slot, made before the run.
class SquareService : public Service {
public:
  struct Result {
    long value = 0;
    int rank = -1;
    unsigned worker = 0;
    unsigned long started = 0, ended = 0;
    int count = 0; // how often this task's result arrived
  };

  // Runs on a worker thread, in the task's own slot, before the result is made.
  std::function<void(WORKER_ID)> onExecute;
  int sleep_ms = 0;

  SquareService() : slots(numberOfLocalWorkers() + 1) {}

  // Owner's thread: farms out `n` tasks and blocks until every result is in.
  void runTasks(unsigned n) {
    results.assign(n, Result());
    next = 0;
    expected = n;
    requestResourceRequest(n);
    stop();
  }

  void packData() override {
    unsigned index = next++;
    pack(index);
    long input = static_cast<long>(index) + 3;
    pack(input);
  }
  void unpackData(WORKER_ID w) override {
    Slot& s = slot(w);
    unpack(s.index);
    unpack(s.input);
  }
  void execute(WORKER_ID w) override {
    Slot& s = slot(w);
    s.started = static_cast<unsigned long>(nowNs());
    if (onExecute)
      onExecute(w);
    if (sleep_ms)
      std::this_thread::sleep_for(std::chrono::milliseconds(sleep_ms));
    s.output = s.input * s.input + 1;
    s.ended = static_cast<unsigned long>(nowNs());
  }
  void packResult(WORKER_ID w) override {
    Slot& s = slot(w);
    pack(s.index);
    pack(s.output);
    pack(static_cast<int>(getNodeRank()));
    pack(w);
    pack(s.started);
    pack(s.ended);
  }
  void unpackResult() override {
    unsigned index = 0;
    Result r;
    unpack(index);
    unpack(r.value);
    unpack(r.rank);
    unpack(r.worker);
    unpack(r.started);
    unpack(r.ended);
    if (index >= results.size())
      throw std::logic_error("result for a task never sent");
    r.count = results[index].count + 1;
    results[index] = r;
    if (--expected == 0) {
      owner->setActive();
      resume();
    }
  }
  void notifySendingAllResourceRequests() override { owner->setPassive(); }

  std::vector<Result> results;

private:
  struct Slot {
    unsigned index = 0;
    long input = 0, output = 0;
    unsigned long started = 0, ended = 0;
  };
  Slot& slot(WORKER_ID w) {
    if (w == 0 || w >= slots.size())
      throw std::logic_error("task slot of an unknown worker");
    return slots[w];
  }
  std::vector<Slot> slots;
  unsigned next = 0;
  unsigned expected = 0;
};

#endif
