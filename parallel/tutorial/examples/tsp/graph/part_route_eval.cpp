#include "part_route_eval.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "graph.h"
#include "graph_checks.h"

namespace
{
float checkedFraction(const char* name, float value)
{
  if (!std::isfinite(value) || value < 0 || value > 1)
    throw std::invalid_argument(std::string("PartRouteEval: ") + name + " must lie in [0, 1] while a value of " +
                                std::to_string(value) + " was given");
  return value;
}
}  // namespace

PartRouteEval::PartRouteEval(float from_, float to_)
  : from(checkedFraction("from", from_)), to(checkedFraction("to", to_))
{
}

void PartRouteEval::operator()(FloatRoute& route)
{
  checkRouteSize("PartRouteEval", route);
  // Kept as floats on purpose: the slice bounds are those of float products.
  const float s = static_cast<float>(route.size());
  const float low = s * from;
  const float high = s * to;
  unsigned i = static_cast<unsigned>(low);
  // Above 2^24 cities the size itself may round up in float: never past the end.
  const unsigned end = std::min(static_cast<unsigned>(high), static_cast<unsigned>(route.size()));
  float sum = 0;
  for (; i < end; ++i)
    sum += Graph::distance(route[i], route[(i + 1) % Graph::size()]);
  route.fitness(sum);
}
