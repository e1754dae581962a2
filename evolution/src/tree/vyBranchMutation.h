#ifndef VY_BRANCH_MUTATION_H
#define VY_BRANCH_MUTATION_H

#include <string>

#include "vyInit.h"
#include "vyMonOp.h"
#include "vyParseTree.h"
#include "vyRNG.h"

// Replaces a random subtree by a random subtree of a donor tree that
// tree_init builds afresh, then prunes to max_size nodes (0: no limit).
// Draws: vy::rng.random(size of the tree), the initialiser's draws,
// vy::rng.random(size of the donor). Always true. The initialiser is held
// by reference and must outlive the mutation.
template <class Fitness, class Node>
class vyBranchMutation : public vyMonOp<vyParseTree<Fitness, Node> >
{
public:
  typedef vyParseTree<Fitness, Node> Individual;

  vyBranchMutation(vyInit<Individual>& init, unsigned max_size_) : max_size(max_size_), tree_init(init) {}

  std::string className() const override { return "vyBranchMutation"; }

  bool operator()(Individual& tree) override
  {
    std::size_t i = vy::rng.random(static_cast<uint32_t>(tree.size()));
    Individual donor;
    tree_init(donor);
    std::size_t j = vy::rng.random(static_cast<uint32_t>(donor.size()));
    tree[i] = donor[j];
    tree.pruneTree(max_size);
    return true;
  }

private:
  unsigned max_size;
  vyInit<Individual>& tree_init;
};

#endif
