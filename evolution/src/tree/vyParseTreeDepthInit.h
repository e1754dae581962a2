#ifndef VY_PARSE_TREE_DEPTH_INIT_H
#define VY_PARSE_TREE_DEPTH_INIT_H

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "vyInit.h"
#include "vyParseTree.h"
#include "vyRNG.h"

// Grows random trees of at most max_depth levels from a node set: grow mode
// lets any node stand at an inner level, full mode only functions (arity 1
// or more), so that every path of a full tree has exactly the depth. Ramped,
// the mode alternates after every tree and the depth steps down after each
// grow tree, from max_depth to 2 and round again: with max_depth 4 the
// trees come as grow 4, full 3, grow 3, full 2, grow 2, full 4, ...
//
// Draws: one vy::rng.random per node, in prefix order. The ramp state
// belongs to the object, so every user of one initialiser advances the same
// cycle. Replaces the tree only; the fitness is left alone.
//
// Refused at construction (std::logic_error): an empty set, a set without a
// terminal, a set without a function while full mode can occur (grow mode
// off, or ramped), and max_depth 0 or above gp_parse_tree::max_tree_depth.
template <class Fitness, class Node>
class vyParseTreeDepthInit : public vyInit<vyParseTree<Fitness, Node> >
{
public:
  typedef vyParseTree<Fitness, Node> Individual;

  struct lt_arity
  {
    bool operator()(const Node& a, const Node& b) const { return a.arity() < b.arity(); }
  };

  vyParseTreeDepthInit(unsigned max_depth_, const std::vector<Node>& node_set_, bool grow_mode_, bool ramped_)
    : max_depth(max_depth_), node_set(node_set_), grow_mode(grow_mode_), ramped(ramped_), current_depth(max_depth_)
  {
    if (node_set.empty())
      throw std::logic_error("vyParseTreeDepthInit: uhm, wouldn't you rather give a non-empty set of Nodes?");
    if (max_depth == 0 || max_depth > gp_parse_tree::max_tree_depth)
      throw std::logic_error("vyParseTreeDepthInit: max_depth " + std::to_string(max_depth)
                             + " is outside 1 .. " + std::to_string(gp_parse_tree::max_tree_depth));
    std::stable_sort(node_set.begin(), node_set.end(), lt_arity());
    if (node_set.front().arity() != 0)
      throw std::logic_error("vyParseTreeDepthInit: the node set holds no terminal (node of arity 0)");
    if ((!grow_mode || ramped) && node_set.back().arity() == 0)
      throw std::logic_error("vyParseTreeDepthInit: full mode needs a function (node of arity 1 or more), "
                             "and the node set holds none");
  }

  std::string className() const override { return "vyParseTreeDepthInit"; }

  void operator()(Individual& tree) override
  {
    std::list<Node> nodes;
    generate(nodes, static_cast<int>(current_depth), -1);
    {
      gp_parse_tree::parse_tree<Node> fresh;
      auto last = std::prev(nodes.end());
      fresh.get_root().init(nodes.begin(), last);
      tree.swap(fresh);
    }
    if (ramped)
    {
      if (grow_mode)
        current_depth = current_depth <= 2 ? max_depth : current_depth - 1;
      grow_mode = !grow_mode;
    }
  }

  // One subtree of at most `depth` levels into the front of `nodes`, which
  // thus ends in index order; last_terminal -1 counts the terminals first.
  void generate(std::list<Node>& nodes, int depth, int last_terminal)
  {
    if (last_terminal == -1)
    {
      last_terminal = 0;
      while (static_cast<std::size_t>(last_terminal) < node_set.size() && node_set[last_terminal].arity() == 0)
        ++last_terminal;
    }
    std::uint32_t t = static_cast<std::uint32_t>(last_terminal);
    std::uint32_t n = static_cast<std::uint32_t>(node_set.size());
    std::size_t k;
    if (depth <= 1)
      k = vy::rng.random(t);
    else if (grow_mode)
      k = vy::rng.random(n);
    else
      k = t + vy::rng.random(n - t);
    nodes.push_front(node_set[k]);
    if (depth <= 1)
      return;
    for (int c = 0, a = static_cast<int>(node_set[k].arity()); c < a; ++c)
      generate(nodes, depth - 1, last_terminal);
  }

private:
  unsigned max_depth;
  std::vector<Node> node_set;
  bool grow_mode;
  bool ramped;
  unsigned current_depth;
};

#endif
