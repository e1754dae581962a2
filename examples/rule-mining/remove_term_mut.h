#ifndef RULE_REMOVE_TERM_MUT_H
#define RULE_REMOVE_TERM_MUT_H

#include "rule.h"
#include "vyMonOp.h"

// Removes one term other than the first, when the rule has three or more:
// one draw of vy::rng (the position among terms 1 .. n-1); the last term takes
// the removed one's place. Then validate is called once. A rule of fewer
// than three terms is left alone: false, no draw, no validate.
class RemoveTermMut : public vyMonOp<Rule>
{
public:
  bool operator()(Rule& rule);
};

#endif
