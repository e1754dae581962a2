// Independent copies of one 2-opt climber, one per thread, as the workers of
// the multi-start use them: each gives what the original gives alone.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "localsearch.h"
#include "route_eval.h"
#include "route_init.h"
#include "two_opt.h"
#include "two_opt_incr_eval.h"
#include "two_opt_init.h"
#include "two_opt_next.h"
#include "two_opt_reference.h"
#include "vyRNG.h"

namespace
{
// Climbs the same random starts twice, first one after another with the original climber, then in
// threads that each use their own clone. The starts are drawn before any thread runs, so both
// passes begin from identical routes. Matching genes and fitness show that the clones do not
// disturb one another.
TEST(ClimberCopies, RunSideBySide)
{
  uniformCities(80, 42);
  RouteInit init;
  RouteEval eval;
  TwoOptInit moveInit;
  TwoOptNext next;
  TwoOptIncrEval incr;
  lqBestImprSelect<TwoOpt> select;
  lqHC<TwoOpt> hc(moveInit, next, incr, select, eval);

  const unsigned threads = 4;
  const unsigned perThread = 3;
  vy::rng.reseed(9);
  std::vector<Route> starts(threads * perThread);
  for (Route& r : starts)
    init(r);
  std::vector<Route> alone(starts);
  for (Route& r : alone)
    hc(r);

  std::vector<Route> together(starts);
  std::vector<std::unique_ptr<lqHC<TwoOpt>>> copies;
  // Cloned here before any thread starts; the vector keeps the clones alive until after the joins.
  for (unsigned t = 0; t < threads; ++t)
    copies.push_back(hc.clone());
  std::vector<std::thread> pool;
  // t is captured by value because the loop goes on changing it. Thread 2 climbs routes 6 to 8, so
  // no two threads write the same route.
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      for (unsigned k = 0; k < perThread; ++k)
        (*copies[t])(together[t * perThread + k]);
    });
  for (std::thread& th : pool)
    th.join();

  for (std::size_t i = 0; i < starts.size(); ++i)
  {
    EXPECT_EQ(static_cast<const std::vector<unsigned>&>(together[i]),
              static_cast<const std::vector<unsigned>&>(alone[i]));
    EXPECT_EQ(together[i].fitness(), alone[i].fitness());
  }
}
}  // namespace
