// The wall clock set back by an hour: every reading of CLOCK_REALTIME made in
// this program is an hour ahead of the clock the kernel keeps, as a reading
// taken just before a clock daemon's step back would be. A wait whose deadline
// is on the wall clock then lasts an hour; the monotonic clock is untouched.
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

#include "reac_thread.h"

extern "C" int clock_gettime(clockid_t clock, struct timespec* ts) {
  const int status = static_cast<int>(syscall(SYS_clock_gettime, clock, ts));
  if (status == 0 && clock == CLOCK_REALTIME)
    ts->tv_sec += 3600;
  return status;
}

namespace {

struct Idle : ReactiveThread {
  void start() override {}
};

TEST(ClockStep, ATimedWaitEndsOnTimeWhenTheWallClockIsSetBack) {
  Idle t;
  std::atomic<bool> done{false};
  bool woken = true;
  std::thread waiter([&] {
    woken = t.sleepFor(2000000L);
    done = true;
  });
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const bool onTime = done;
  if (!onTime)
    t.wakeUp(); // lets the stalled wait end, so the test fails instead of hanging
  waiter.join();
  EXPECT_TRUE(onTime) << "a 2 ms wait was still waiting after 5 s";
  EXPECT_FALSE(woken && onTime);
  initReactiveThreadsEnv();
}

} // namespace
