#ifndef VY_UNIFORM_MUTATION_H
#define VY_UNIFORM_MUTATION_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "vyMonOp.h"
#include "vyRNG.h"
#include "vyRealBaseVectorBounds.h"
#include "vyRealVectorNoBounds.h"

// Moves genes by a uniform amount. Draws, gene by gene in index order: one
// vy::rng.flip(p), then one vy::rng.uniform() for a gene that moves.
// Homogeneous form: every gene may move by [-epsilon, epsilon), unbounded.
// Per-gene form: gene i moves within [x - eps_i, x + eps_i] cut by its
// bounds; a genome whose size is not the bounds' throws std::runtime_error
// before any draw. Fitness validity is left to the caller.
template <class Individual>
class vyUniformMutation : public vyMonOp<Individual>
{
public:
  vyUniformMutation(const double& epsilon, const double& p_change)
    : homogeneous(true), bounds(vyDummyVectorNoBounds), epsilon(1, epsilon), p_change(1, p_change)
  {
    check();
  }

  // One epsilon and one probability per coordinate of the bounds (not owned).
  vyUniformMutation(vyRealBaseVectorBounds& bounds, const std::vector<double>& epsilon,
                    const std::vector<double>& p_change)
    : homogeneous(false), bounds(bounds), epsilon(epsilon), p_change(p_change)
  {
    if (epsilon.size() != bounds.size() || p_change.size() != bounds.size())
      throw std::invalid_argument("vyUniformMutation: " + std::to_string(epsilon.size()) + " epsilons and " +
                                  std::to_string(p_change.size()) + " probabilities for " +
                                  std::to_string(bounds.size()) + " coordinates");
    check();
  }

  virtual std::string className() const { return "vyUniformMutation"; }

  virtual bool operator()(Individual& indi)
  {
    bool changed = false;
    if (homogeneous)
    {
      const double eps = epsilon[0];
      const double p = p_change[0];
      for (unsigned i = 0; i < indi.size(); ++i)
        if (vy::rng.flip(p))
        {
          indi[i] = ((2 * eps) * vy::rng.uniform() - eps) + indi[i];
          changed = true;
        }
      return changed;
    }
    // The bounds may have grown since construction (adjust_size by a
    // component sharing them): the per-gene tables must cover the genome too.
    if (indi.size() != bounds.size() || indi.size() != epsilon.size())
      throw std::runtime_error("Invalid size of indi in vyUniformMutation");
    for (unsigned i = 0; i < indi.size(); ++i)
      if (vy::rng.flip(p_change[i]))
      {
        double lo = indi[i] - epsilon[i];
        double hi = indi[i] + epsilon[i];
        if (bounds.isMinBounded(i))
          lo = std::max(bounds.minimum(i), lo);
        if (bounds.isMaxBounded(i))
          hi = std::min(bounds.maximum(i), hi);
        indi[i] = lo + (hi - lo) * vy::rng.uniform();
        changed = true;
      }
    return changed;
  }

private:
  void check() const
  {
    for (double e : epsilon)
    {
      if (!(e >= 0))
        throw std::invalid_argument("vyUniformMutation: epsilon must be >= 0, while a value of " +
                                    std::to_string(e) + " was detected");
      // An infinite epsilon would make the mutated gene NaN.
      if (std::isinf(e))
        throw std::invalid_argument("vyUniformMutation: epsilon must be finite, while a value of " +
                                    std::to_string(e) + " was detected");
    }
    for (double p : p_change)
      if (!(p >= 0 && p <= 1))
        throw std::invalid_argument("vyUniformMutation: p_change must be in [0, 1], while a value of " +
                                    std::to_string(p) + " was detected");
  }

  bool homogeneous;
  vyRealBaseVectorBounds& bounds;
  std::vector<double> epsilon;
  std::vector<double> p_change;
};

#endif
