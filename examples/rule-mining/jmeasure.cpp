#include "jmeasure.h"

#include <cmath>
#include <limits>
#include <stdexcept>

double jmeasure(const Rule& rule)
{
  if (rule.conditionCount == 0 || rule.jointCount == 0 || rule.conclusionCount == 0)
    return std::numeric_limits<double>::min();
  if (num_records == 0)
    throw std::logic_error("[jmeasure]: num_records is 0 while the rule's counts are positive");
  // In doubles from the start: N b and a c overflow 32 bits on real data.
  const double n = num_records;
  const double a = rule.conditionCount;
  const double b = rule.jointCount;
  const double c = rule.conclusionCount;
  return (a / n) * (b / a) * std::log(n * b / (a * c));
}
