#ifndef RULE_RULE_H
#define RULE_RULE_H

#include <vector>

#include "term.h"

// The rule and the data access that the rule-mining operators call. The
// application proper keeps its own; this one stands in for it with a small
// in-memory data set of attributes and their value keys, so that the
// operators can run and be tested. It counts nothing: the three counts are
// whatever the caller sets.
struct Rule
{
  std::vector<Term> terms;
  unsigned conditionCount = 0;   // records satisfying the condition
  unsigned jointCount = 0;       // records satisfying condition and conclusion
  unsigned conclusionCount = 0;  // records satisfying the conclusion
};

// The number of records of the data set.
extern unsigned num_records;

// Throws std::logic_error naming the first term whose attribute or value the
// data set does not know. Every call is counted (validateCalls).
void validate(const Rule& rule);
unsigned long validateCalls();

// One draw of vy::rng: one of the attribute's value keys, uniformly. An
// unknown attribute throws std::logic_error before drawing.
unsigned getRandomValueKey(unsigned attribute);

// The data set's attributes are keyed 0 .. attributeCount() - 1, and the
// value keys of attribute a are 0 .. valueCount(a) - 1 (0 for an unknown a).
unsigned attributeCount();
unsigned valueCount(unsigned attribute);

#endif
