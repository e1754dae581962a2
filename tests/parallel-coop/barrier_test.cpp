// The synchronisation barrier as real MPI jobs: the 2-process suite
// (Barrier2) and the 3-process one (Barrier3). Rank 0 is every schema's
// scheduler.
#include <gtest/gtest.h>

#include <mutex>
#include <queue>
#include <string>
#include <vector>

#include "cooperative.h"
#include "mess.h"
#include "node.h"
#include "qh_fin.h"
#include "qh_init.h"
#include "qh_run.h"
#include "runtime_test_util.h"
#include "synchron.h"

namespace {

// Asks for a barrier over `members`, sends a word to other cooperatives and
// records, on the communicator thread, what reached it in order: "data <word>"
// or "released". Each arrival resumes the owner once.
struct BarrierCoop : Cooperative {
  std::vector<Cooperative*> members;
  std::queue<std::pair<Cooperative*, std::string>> outgoing;
  std::vector<std::string> events;
  int releasedAt = -1; // the rank that got the release

  void say(Cooperative* to, const std::string& word) {
    {
      std::lock_guard<Cooperative> hold(*this);
      outgoing.push({to, word});
    }
    send(to);
  }
  void pack() override {
    std::lock_guard<Cooperative> hold(*this);
    ::pack(outgoing.front().first->getKey());
    ::pack(outgoing.front().second);
    outgoing.pop();
  }
  void unpack() override {
    std::string word;
    ::unpack(word);
    events.push_back("data " + word);
  }
  void notifyReceiving() override { resume(); }
  void packSynchronizeReq() override { packSynchronRequest(members); }
  void notifySynchronized() override {
    events.push_back("released");
    releasedAt = getNodeRank();
    resume();
  }
};

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& e : v)
    s += (s.empty() ? "" : ", ") + e;
  return s;
}

TEST(Barrier2, OneMemberIsReleasedByItsOwnRequest) {
  CommandLine cl("barrier_two.xml");
  qh::init(cl.argc, cl.argv);
  BarrierCoop c;
  FnRunner r([&] {
    c.synchronizeCoopEx();
    c.stop();
  });
  c.setOwner(r);
  c.members = {&c};
  qh::run();
  qh::finalize();
  if (getNodeRank() == 1) {
    EXPECT_EQ(joined(c.events), "released");
  } else {
    EXPECT_TRUE(c.events.empty()) << joined(c.events);
  }
  EXPECT_TRUE(syncRunners.empty());
}

// The scheduler only counts: one member asking twice completes a barrier of
// two, and both members are released.
TEST(Barrier2, AMemberAskingTwiceCountsTwice) {
  CommandLine cl("barrier_two.xml");
  qh::init(cl.argc, cl.argv);
  BarrierCoop a, b;
  FnRunner r([&] {
    a.synchronizeCoopEx();
    a.synchronizeCoopEx();
    a.stop();
    b.stop();
  });
  a.setOwner(r);
  b.setOwner(r);
  a.members = b.members = {&a, &b};
  qh::run();
  qh::finalize();
  if (getNodeRank() == 1) {
    EXPECT_EQ(joined(a.events), "released");
    EXPECT_EQ(joined(b.events), "released");
  }
}

// A second request for the same runners only adds to the count: the pending
// barrier keeps the members as its first request listed them.
TEST(Barrier2, APendingBarrierKeepsItsFirstRequest) {
  CommandLine cl("barrier_two.xml");
  qh::init(cl.argc, cl.argv);
  BarrierCoop a, b, c;
  FnRunner r([&] {
    a.synchronizeCoopEx();
    b.synchronizeCoopEx();
  });
  for (BarrierCoop* m : {&a, &b, &c})
    m->setOwner(r);
  a.members = {&a, &b, &c};
  b.members = {&b, &a, &c}; // runners 1, 1, 1 as well
  qh::run();
  qh::finalize();
  if (getNodeRank() == 0) {
    ASSERT_EQ(syncRunners.size(), 1u);
    const SyncRequest& pending = *syncRunners.begin();
    EXPECT_EQ(pending.second, 2u);
    ASSERT_EQ(pending.first.size(), 3u);
    EXPECT_EQ(pending.first[0].coop, a.getKey());
    EXPECT_EQ(pending.first[1].coop, b.getKey());
    EXPECT_EQ(pending.first[2].coop, c.getKey());
  }
}

// A member may ask and not wait: its runner's termination can then end the
// run before the release comes back. That release must never reach a later
// run, whatever holds the member's key there: a cooperative that never asks,
// or a runner (whose key names no cooperative).
TEST(Barrier2, AReleaseNeverReachesALaterRun) {
  auto askAndLeave = [] {
    CommandLine cl("barrier_two.xml");
    qh::init(cl.argc, cl.argv);
    BarrierCoop c; // key 1
    FnRunner r([&] { c.synchronizeCoopEx(); });
    c.setOwner(r);
    c.members = {&c};
    qh::run();
    qh::finalize();
  };
  for (int round = 0; round < 25; ++round) {
    askAndLeave();
    {
      CommandLine cl("barrier_two.xml");
      qh::init(cl.argc, cl.argv);
      BarrierCoop quiet; // key 1 again
      FnRunner r;
      quiet.setOwner(r);
      qh::run();
      qh::finalize();
      EXPECT_TRUE(quiet.events.empty()) << "round " << round << ": " << joined(quiet.events);
    }
    askAndLeave();
    {
      CommandLine cl("barrier_two.xml");
      qh::init(cl.argc, cl.argv);
      FnRunner r; // key 1
      qh::run();
      qh::finalize();
      EXPECT_EQ(r.runs, getNodeRank() == 1 ? 1 : 0);
    }
  }
}

// Cooperative data for a runner that the schema places on ranks 0 and 1
// goes to the first of them only.
TEST(Barrier2, DataGoesToTheFirstProcessOfItsRunner) {
  CommandLine cl("runner_twice.xml");
  qh::init(cl.argc, cl.argv);
  BarrierCoop to, from;
  FnRunner r1([&] {
    if (getNodeRank() == 0)
      to.stop();
  });
  FnRunner r2([&] { from.say(&to, "for runner 1"); });
  to.setOwner(r1);
  from.setOwner(r2);
  qh::run();
  qh::finalize();
  EXPECT_EQ(joined(to.events), getNodeRank() == 0 ? "data for runner 1" : "");
  EXPECT_TRUE(from.events.empty());
}

// Runners 1 and 2 ask, then tell runner 3 (on the scheduler's rank) that they
// have; their request reaches rank 0 before that word. Runner 3 then sends
// each of them a word and asks last: a member released before runner 3 asked
// would see its release before the word.
TEST(Barrier3, ThreeMembersAreReleasedOnlyByTheLastRequest) {
  CommandLine cl("barrier_three.xml");
  qh::init(cl.argc, cl.argv);
  BarrierCoop c1, c2, c3;
  FnRunner r1([&] {
    c1.synchronizeCoopEx();
    c1.say(&c3, "1 asked");
    c1.stop();
    c1.stop();
  });
  FnRunner r2([&] {
    c2.synchronizeCoopEx();
    c2.say(&c3, "2 asked");
    c2.stop();
    c2.stop();
  });
  FnRunner r3([&] {
    c3.stop();
    c3.stop();
    c3.say(&c1, "3 not yet");
    c3.say(&c2, "3 not yet");
    c3.synchronizeCoopEx();
    c3.stop();
  });
  BarrierCoop* coops[] = {&c1, &c2, &c3};
  FnRunner* runners[] = {&r1, &r2, &r3};
  for (int i = 0; i < 3; ++i) {
    coops[i]->setOwner(*runners[i]);
    coops[i]->members = {&c1, &c2, &c3};
  }
  qh::run();
  qh::finalize();
  const int rank = getNodeRank();
  BarrierCoop& mine = rank == 0 ? c3 : rank == 1 ? c1 : c2;
  if (rank == 0) {
    // The words may come in either order; the release comes last.
    ASSERT_EQ(mine.events.size(), 3u) << joined(mine.events);
    EXPECT_EQ(mine.events[2], "released");
  } else {
    EXPECT_EQ(joined(mine.events), "data 3 not yet, released");
  }
  EXPECT_EQ(mine.releasedAt, rank);
  for (BarrierCoop* c : coops)
    if (c != &mine) {
      EXPECT_TRUE(c->events.empty()) << "a cooperative of another rank: " << joined(c->events);
    }
  EXPECT_TRUE(syncRunners.empty());
}

// (1, 2) and (2, 1) are two barriers: neither completes, and both stay
// pending at the scheduler until the next qh::init drops them.
TEST(Barrier3, TheOrderOfTheRunnersMakesTwoBarriers) {
  {
    CommandLine cl("barrier_three.xml");
    qh::init(cl.argc, cl.argv);
    BarrierCoop c1, c2, c3;
    FnRunner r1([&] { c1.synchronizeCoopEx(); });
    FnRunner r2([&] { c2.synchronizeCoopEx(); });
    FnRunner r3;
    c1.setOwner(r1);
    c2.setOwner(r2);
    c3.setOwner(r3);
    c1.members = {&c1, &c2};
    c2.members = {&c2, &c1};
    qh::run();
    // Each request reaches the scheduler before its runner's termination.
    qh::finalize();
    EXPECT_TRUE(c1.events.empty() && c2.events.empty()) << joined(c1.events) << joined(c2.events);
    if (getNodeRank() == 0) {
      ASSERT_EQ(syncRunners.size(), 2u);
      for (const SyncRequest& req : syncRunners)
        EXPECT_EQ(req.second, 1u);
      EXPECT_EQ(syncRunners.begin()->first[0].runner, 1u);
    }
  }
  CommandLine cl("barrier_three.xml");
  qh::init(cl.argc, cl.argv);
  EXPECT_TRUE(syncRunners.empty());
  FnRunner r1, r2, r3;
  qh::run();
  qh::finalize();
}

} // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
