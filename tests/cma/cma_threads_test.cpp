// States on several threads at once share only the generator (serialised)
// and the last good minimum eigenvalue (atomic): no data race, and each run
// still converges.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "cma_state_fixture.h"

TEST(CMAStateThreads, IndependentStatesRunSideBySide)
{
  const int threads = 4;
  std::vector<double> best(threads, 1e300);
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([t, &best] {
      vy::CMAState state(cmaParams(6), std::vector<double>(6, 1.0), 0.5);
      for (int g = 0; g < 150; ++g)
        best[t] = std::min(best[t], generation(state, sphere));
    });
  for (std::thread& th : pool)
    th.join();
  for (int t = 0; t < threads; ++t)
    EXPECT_LT(best[t], 1e-6) << "thread " << t;
  const double shared = vy::lastGoodMinimumEigenValue().load();
  EXPECT_GT(shared, 0.0);
  EXPECT_LT(shared, 1.0);
}
