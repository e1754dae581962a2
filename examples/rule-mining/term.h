#ifndef RULE_TERM_H
#define RULE_TERM_H

#include <utility>

// One condition of a rule: an attribute key (first) and a value key (second).
typedef std::pair<unsigned, unsigned> Term;

#endif
