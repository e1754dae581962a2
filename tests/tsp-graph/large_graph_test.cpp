// PartRouteEval on a graph past float's exact integers (2^24), with a graph
// of this test's own in place of the stand-in: every city 1 apart, and a
// count of the distances read.
#include <gtest/gtest.h>

#include <atomic>

#include "float_route.h"
#include "graph.h"
#include "part_route_eval.h"

namespace
{
// 2^24 + 3 is no float: it rounds up to 2^24 + 4.
const unsigned cities = (1u << 24) + 3;
std::atomic<unsigned long> reads{0};
}  // namespace

unsigned Graph::size() { return cities; }

float Graph::distance(unsigned, unsigned)
{
  ++reads;
  return 1.0f;
}

namespace
{
TEST(PartRouteEval, NeverReadsPastARouteWhoseSizeFloatRoundsUp)
{
  FloatRoute r;
  r.resize(cities);
  for (float from : {0.0f, 0.5f})
  {
    reads = 0;
    PartRouteEval(from, 1)(r);
    ASSERT_FALSE(r.invalid());
    // The slice ends at the route's end, not at the rounded product.
    EXPECT_EQ(reads.load(), cities - static_cast<unsigned>(static_cast<float>(cities) * from)) << from;
  }
}
}  // namespace
