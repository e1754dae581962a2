/*
 * Checks that one generator shared by several threads hands out its values as if the draws were
 * made one at a time. The first two tests pool what the threads drew and compare it with an
 * equally seeded reference drawn by one thread, for a local generator and for the global one. The
 * third mixes different kinds of draw with writing and reading the state as text, then checks that
 * the final state can be restored.
 */
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "evolution.h"

namespace
{
// Every thread draws; together they must get exactly the single-threaded
// sequence, each value once, whatever the interleaving.
void drawConcurrently(vyRng& g, vyRng& reference, unsigned threads, unsigned perThread)
{
  // Sized before any thread starts, and each thread appends only to its own inner vector, so the
  // test's own bookkeeping needs no lock.
  std::vector<std::vector<uint32_t> > got(threads);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      got[t].reserve(perThread);
      for (unsigned i = 0; i < perThread; ++i)
        got[t].push_back(g.rand());
    });
  for (std::thread& th : pool)
    th.join();

  std::vector<uint32_t> all, expected;
  for (const std::vector<uint32_t>& v : got)
    all.insert(all.end(), v.begin(), v.end());
  for (unsigned i = 0; i < threads * perThread; ++i)
    expected.push_back(reference.rand());
  // Which thread got which value is unpredictable, so only the sorted pools are comparable.
  // Sorting keeps duplicates, so a repeated draw still shows.
  std::sort(all.begin(), all.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, all);
  // Both now stand at the same place of the sequence.
  EXPECT_EQ(reference.rand(), g.rand());
}
}

TEST(CoreRngThreads, DrawsLoseOrRepeatNothing)
{
  vyRng g(31), reference(31);
  drawConcurrently(g, reference, 4, 20000);
}

TEST(CoreRngThreads, GlobalGenerator)
{
  vy::rng.reseed(555);
  vyRng reference(555);
  drawConcurrently(vy::rng, reference, 3, 10000);
}

TEST(CoreRngThreads, MixedDrawsReseedAndTextFormStayConsistent)
{
  vyRng g(9);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < 4; ++t)
    pool.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i)
      {
        // Adding t shifts the threads against each other: at the same i they make different kinds
        // of call.
        switch ((i + t) % 5)
        {
        case 0: g.normal(); break;
        case 1: g.uniform(2.0); break;
        case 2: g.random(10); break;
        case 3: g.flip(0.5); break;
        case 4:
          if (i % 500 == 4)
          {
            std::stringstream ss;
            ss << g;
            if (t == 0)
              ss >> g;
            else
              g.reseed(i);
          }
          break;
        }
      }
    });
  for (std::thread& th : pool)
    th.join();
  // The state text is still a valid state that reads back.
  std::stringstream ss;
  ss << g;
  vyRng h(1);
  ss >> h;
  EXPECT_FALSE(ss.fail());
  // h was seeded with 1, so an equal next draw shows that the text replaced its state.
  EXPECT_EQ(g.rand(), h.rand());
}
