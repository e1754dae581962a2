/*
 * Deletes by overwriting the drawn term with the last one, so the order of terms can change.
 */
#include "remove_term_mut.h"

#include "vyRNG.h"

bool RemoveTermMut::operator()(Rule& rule)
{
  std::vector<Term>& terms = rule.terms;
  if (terms.size() < 3)
    return false;
  // With 4 terms the draw is 0 to 2 and i is 1 to 3.
  const std::size_t i = 1 + vy::rng.random(static_cast<uint32_t>(terms.size() - 1));
  terms[i] = terms.back();
  terms.pop_back();
  validate(rule);
  return true;
}
