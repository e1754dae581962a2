#ifndef GP_REGRESSION_REG_FITNESS_H
#define GP_REGRESSION_REG_FITNESS_H

#include <iostream>
#include <string>
#include <vector>

#include "node.h"
#include "parameters.h"
#include "vyEvalFunc.h"
#include "vyParetoFitness.h"
#include "vyParetoTraits.h"
#include "vyParseTree.h"
#include "vyValueParam.h"

typedef vyParetoFitness<MinimizingFitnessTraits> FitnessType;
typedef vyParseTree<FitnessType, Node> EoType;

// The squared error against the sextic polynomial over the 20 points, from
// -1 stepping by 0.1 in single precision; valueAt(input) gives the
// expression's value on the input vector holding the point.
template <class ValueAt>
double sampleError(ValueAt valueAt)
{
  double sum = 0.0;
  float x = -1.0f;
  std::vector<double> input(1);
  for (int i = 0; i < 20; ++i)
  {
    input[0] = x;
    double target = sextic_polynomial(x);
    double value = valueAt(input);
    sum += (target - value) * (target - value);
    x = static_cast<float>(static_cast<double>(x) + 0.1);
  }
  return sum;
}

// Objective 0: the squared error over the sample points (sampleError);
// objective 1: the node count relative to MaxSize. Remembers the best error seen and its expression,
// and reports them on standard error when destroyed.
class RegFitness : public vyEvalFunc<EoType>
{
public:
  RegFitness(vyValueParam<unsigned>& counter, Parameters& p)
    : generation_counter(counter), params(p), best_expression("not found")
  {
    best_fitness[0] = 1000.0;
  }

  ~RegFitness() override
  {
    std::cerr << "Best Fitness= " << best_fitness[0] << std::endl;
    std::cerr << best_expression << std::endl;
  }

  // The tree's squared error over the sample points.
  static double error(const EoType& tree)
  {
    return sampleError([&tree](const std::vector<double>& input) {
      double value;
      tree.get_root().apply(value, input);
      return value;
    });
  }

  void operator()(EoType& tree) override
  {
    double sum = error(tree);
    FitnessType f;
    f[0] = sum;
    f[1] = static_cast<double>(tree.size()) / static_cast<double>(params.MaxSize);
    tree.fitness(f);
    if (sum < best_fitness[0])
    {
      best_fitness[0] = sum;
      best_expression.clear();
      tree.get_root().apply(best_expression);
    }
  }

  const std::string& bestExpression() const { return best_expression; }
  double bestError() const { return best_fitness[0]; }

private:
  vyValueParam<unsigned>& generation_counter;
  Parameters& params;
  FitnessType best_fitness;
  std::string best_expression;
};

#endif
