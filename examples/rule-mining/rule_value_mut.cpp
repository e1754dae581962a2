#include "rule_value_mut.h"

#include "vyRNG.h"

bool RuleValueMut::operator()(Rule& rule)
{
  std::vector<Term>& terms = rule.terms;
  // A draw in [0, 0) would still give 0 and index past the end.
  if (terms.empty())
    return false;
  Term& term = terms[vy::rng.random(static_cast<uint32_t>(terms.size()))];
  term.second = getRandomValueKey(term.first);
  validate(rule);
  return true;
}
