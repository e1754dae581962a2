#ifndef RULE_RULE_VALUE_MUT_H
#define RULE_RULE_VALUE_MUT_H

#include "rule.h"
#include "vyMonOp.h"

// Gives one term a new value key of its attribute: one draw of vy::rng (the
// position), then getRandomValueKey, then validate once. True even when the
// new key equals the old one. A rule without terms is left alone: false, no
// draw, no validate.
class RuleValueMut : public vyMonOp<Rule>
{
public:
  bool operator()(Rule& rule);
};

#endif
