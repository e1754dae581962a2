/*
 * Gathers the improving moves of a pass and draws one at the end. init sets the reference and
 * empties two parallel lists, update fills them in step, and the final call uses one index for
 * both. firstTime tells a pass without updates, which throws, from one without improvement, which
 * leaves the arguments untouched.
 */
#ifndef LQ_RAND_IMPR_SELECT_H
#define LQ_RAND_IMPR_SELECT_H

#include <memory>
#include <stdexcept>
#include <vector>

#include "lqMoveSelect.h"
#include "vyRNG.h"

// Random improvement: collects every strictly improving move of the pass and
// hands out one of them drawn uniformly.
template <class Move>
class lqRandImprSelect : public lqMoveSelect<Move>
{
public:
  typedef typename Move::Fitness Fitness;

  lqRandImprSelect() : referenceFitness(), fitnesses(), moves(), firstTime(true) {}

  void init(const Fitness& fitness)
  {
    referenceFitness = fitness;
    fitnesses.clear();
    moves.clear();
    firstTime = true;
  }

  bool update(const Move& move, const Fitness& fitness)
  {
    firstTime = false;
    // With a plain double fitness and reference 5, a move of 5 is skipped while 6 and 7 are kept,
    // each then drawn with chance 1/2.
    if (referenceFitness < fitness)
    {
      fitnesses.push_back(fitness);
      moves.push_back(move);
    }
    // Never stops the pass, so later improving moves get the same chance.
    return true;
  }

  void operator()(Move& move, Fitness& fitness)
  {
    if (!fitnesses.empty() && !moves.empty())
    {
      unsigned i = vy::rng.random(static_cast<unsigned>(fitnesses.size()));
      move = moves[i];
      fitness = fitnesses[i];
    }
    else if (firstTime)
      throw std::runtime_error("[lqRandImprSelect]: no move or/and no fitness already saved, update has to be called first.");
  }

  std::unique_ptr<lqMoveSelect<Move>> clone() const
  {
    return std::unique_ptr<lqMoveSelect<Move>>(new lqRandImprSelect(*this));
  }

private:
  Fitness referenceFitness;
  std::vector<Fitness> fitnesses;
  std::vector<Move> moves;
  bool firstTime;
};

#endif
