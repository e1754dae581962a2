#ifndef RULE_JMEASURE_H
#define RULE_JMEASURE_H

#include "rule.h"

// The rule's J-measure (a/N)(b/a) ln(N b / (a c)), with a, b, c its
// condition, joint and conclusion counts and N = num_records. It is negative
// when the condition makes the conclusion rarer. A zero count gives the
// smallest positive normal double; N = 0 with all three counts positive
// throws std::logic_error.
double jmeasure(const Rule& rule);

#endif
