#ifndef VY_PARSE_TREE_H
#define VY_PARSE_TREE_H

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "VY.h"
#include "parse_tree.h"
#include "vyReadCount.h"
#include "vyVector.h"

// The genetic-programming genome: a fitness with its validity, and an
// expression tree over the program's node type (see parse_tree.h for what a
// Node offers and how nodes are numbered).
//
// Text form: the fitness part of VY, a blank, the node count, a blank, then
// every node in index order (0 up), each followed by a blank; so plus(X,
// sin(2)) lists 2 sin X plus. Reading that form back needs a Node whose
// operator>> restores what its operator<< wrote.
template <class Fitness, class Node>
class vyParseTree : public VY<Fitness>, public gp_parse_tree::parse_tree<Node>
{
public:
  typedef gp_parse_tree::parse_tree<Node> Tree;
  typedef typename Tree::subtree subtree;

  vyParseTree() {}
  vyParseTree(const vyParseTree& other) : VY<Fitness>(other), Tree(other) {}
  virtual ~vyParseTree() {}

  vyParseTree& operator=(const vyParseTree& other)
  {
    if (&other != this)
    {
      Tree::operator=(other);
      VY<Fitness>::operator=(other);
    }
    return *this;
  }

  std::string className() const override { return "vyParseTree"; }

  // Iterative, so that a deep tree costs no stack: from index 0 (the end of
  // the chain of last children) each step goes to the parent when leaving a
  // first child, otherwise to the deepest last descendant of the previous
  // sibling.
  void printOn(std::ostream& os) const override
  {
    VY<Fitness>::printOn(os);
    os << ' ' << this->size() << ' ';
    const subtree* s = &this->root;
    while (s->arity() > 0)
      s = &(*s)[s->arity() - 1];
    for (;;)
    {
      os << **s << ' ';
      const subtree* up = s->get_parent();
      if (!up)
        break;
      if (s == &(*up)[0])
      {
        s = up;
        continue;
      }
      s = s - 1;
      while (s->arity() > 0)
        s = &(*s)[s->arity() - 1];
    }
  }

  // Fails the stream and leaves the whole genome (fitness, validity, tree)
  // unchanged when the fitness or a node does not read, the count is 0 or
  // beyond vyVector's gene bound, the nodes do not form exactly one tree
  // (too few for their arities, or some left over), or the tree is deeper
  // than gp_parse_tree::max_tree_depth.
  void readFrom(std::istream& is) override
  {
    Fitness oldFitness = this->repFitness;
    bool oldInvalid = this->invalidFitness;
    auto restore = [&]() {
      this->repFitness = oldFitness;
      this->invalidFitness = oldInvalid;
    };
    VY<Fitness>::readFrom(is);
    std::size_t count = 0;
    if (!is || !vyReadCount(is, vyVector<Fitness, int>::maxGenes, count) || count == 0)
    {
      is.setstate(std::ios::failbit);
      restore();
      return;
    }
    std::vector<Node> nodes;
    // Index order is children before parents, so one stack of subtree depths
    // checks the shape as the nodes come in.
    std::vector<std::size_t> depths;
    bool shapeOk = true;
    for (std::size_t k = 0; k < count && shapeOk; ++k)
    {
      Node n;
      if (!(is >> n))
        break;
      std::size_t a = static_cast<std::size_t>(n.arity());
      if (a > depths.size())
      {
        shapeOk = false;
        break;
      }
      std::size_t d = 0;
      for (std::size_t c = 0; c < a; ++c)
      {
        if (depths.back() > d)
          d = depths.back();
        depths.pop_back();
      }
      depths.push_back(d + 1);
      if (d + 1 > gp_parse_tree::max_tree_depth)
        shapeOk = false;
      nodes.push_back(std::move(n));
    }
    if (!is || !shapeOk || nodes.size() != count || depths.size() != 1)
    {
      is.setstate(std::ios::failbit);
      restore();
      return;
    }
    try
    {
      Tree fresh;
      auto last = std::prev(nodes.end());
      fresh.get_root().init(nodes.begin(), last);
      this->swap(fresh);
    }
    catch (...)
    {
      restore();
      throw;
    }
  }

  // Keeps the chain of first children down to the first subtree of at most
  // `limit` nodes (0: no limit); the fitness is left as it is.
  virtual void pruneTree(unsigned limit) { this->prune_to(limit); }
};

template <class Fitness, class Node>
std::ostream& operator<<(std::ostream& os, const vyParseTree<Fitness, Node>& tree)
{
  tree.printOn(os);
  return os;
}

#endif
