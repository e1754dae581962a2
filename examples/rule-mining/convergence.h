#ifndef RULE_CONVERGENCE_H
#define RULE_CONVERGENCE_H

// The rule-mining application's generation counter, 0 at start; the
// operators here neither read nor change it.
extern unsigned num_gen;

#endif
