/*
 * Holds the small data set behind the rule operators. One table of value counts bounds both the
 * check in validate and the draw in getRandomValueKey, so a key drawn for a known attribute passes
 * the check.
 */
#include "rule.h"

#include <stdexcept>
#include <string>

#include "vyRNG.h"

namespace
{
// A small weather table: outlook (3 values), temperature (3), humidity (2),
// wind (2), play (2). Only the value counts and the record count are used.
const unsigned values[] = {3, 3, 2, 2, 2};
const unsigned attributes = sizeof(values) / sizeof(values[0]);

unsigned long calls = 0;

std::string termText(const Term& term)
{
  return "(" + std::to_string(term.first) + ", " + std::to_string(term.second) + ")";
}
} // namespace

unsigned num_records = 14;

unsigned attributeCount() { return attributes; }

unsigned valueCount(unsigned attribute) { return attribute < attributes ? values[attribute] : 0; }

void validate(const Rule& rule)
{
  // Counted before the checks, so a call that throws counts too.
  ++calls;
  for (const Term& term : rule.terms)
  {
    // This test must come first, since the next one indexes the table by term.first. Term (2, 2)
    // passes here but throws below, because attribute 2 has only keys 0 and 1.
    if (term.first >= attributes)
      throw std::logic_error("[validate]: term " + termText(term) + " names an unknown attribute");
    if (term.second >= values[term.first])
      throw std::logic_error("[validate]: term " + termText(term) + " names an unknown value of its attribute");
  }
}

unsigned long validateCalls() { return calls; }

unsigned getRandomValueKey(unsigned attribute)
{
  if (attribute >= attributes)
    throw std::logic_error("[getRandomValueKey]: unknown attribute " + std::to_string(attribute));
  return vy::rng.random(values[attribute]);
}
