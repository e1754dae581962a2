#ifndef VY_SUBTREE_XOVER_H
#define VY_SUBTREE_XOVER_H

#include <stdexcept>
#include <string>

#include "vyParseTree.h"
#include "vyQuadOp.h"
#include "vyRNG.h"

// Exchanges a random subtree of each parent, then prunes both to max_size
// nodes (0: no limit). Draws: vy::rng.random(size of a), then
// vy::rng.random(size of b), before anything changes. Always true; the
// fitness is invalidated by the engine's wrappers, not here. Crossing a tree
// with itself (one object) is refused with std::logic_error before drawing.
template <class Fitness, class Node>
class vySubtreeXOver : public vyQuadOp<vyParseTree<Fitness, Node> >
{
public:
  typedef vyParseTree<Fitness, Node> Individual;

  explicit vySubtreeXOver(unsigned max_size_) : max_size(max_size_) {}

  std::string className() const override { return "vySubtreeXOver"; }

  bool operator()(Individual& a, Individual& b) override
  {
    if (&a == &b)
      throw std::logic_error("vySubtreeXOver: cannot cross a tree with itself");
    std::size_t i = vy::rng.random(static_cast<uint32_t>(a.size()));
    std::size_t j = vy::rng.random(static_cast<uint32_t>(b.size()));
    typename Individual::subtree tmp(a[i]);
    a[i] = b[j];
    b[j] = tmp;
    a.pruneTree(max_size);
    b.pruneTree(max_size);
    return true;
  }

private:
  unsigned max_size;
};

#endif
