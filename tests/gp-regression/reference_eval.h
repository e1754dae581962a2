// Hand-written recursive evaluators of the regression trees, shared by the
// tests and the benchmark: one gives each level its own copy of the input,
// as the tree's apply does, the other passes it by reference.
#ifndef GP_REFERENCE_EVAL_H
#define GP_REFERENCE_EVAL_H

#include <utility>
#include <vector>

#include "reg_fitness.h"

inline double referenceEvalCopy(const EoType::subtree& s, std::vector<double> input)
{
  const Operation& op = (*s).operation();
  switch (op.kind)
  {
  case Operation::variable: return input[op.var_index % input.size()];
  case Operation::constant: return op.value;
  case Operation::unary: return op.unary_fn(referenceEvalCopy(s[0], std::move(input)));
  default:
  {
    double a = referenceEvalCopy(s[0], input);
    return op.binary_fn(a, referenceEvalCopy(s[1], std::move(input)));
  }
  }
}

inline double referenceEvalRef(const EoType::subtree& s, const std::vector<double>& input)
{
  const Operation& op = (*s).operation();
  switch (op.kind)
  {
  case Operation::variable: return input[op.var_index % input.size()];
  case Operation::constant: return op.value;
  case Operation::unary: return op.unary_fn(referenceEvalRef(s[0], input));
  default:
  {
    double a = referenceEvalRef(s[0], input);
    return op.binary_fn(a, referenceEvalRef(s[1], input));
  }
  }
}

// The squared error over the 20 points, as RegFitness sums it.
template <class Eval>
double referenceError(const EoType& tree, Eval eval)
{
  return sampleError([&](const std::vector<double>& input) { return eval(tree.get_root(), input); });
}

#endif
