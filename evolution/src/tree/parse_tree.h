#ifndef VY_TREE_PARSE_TREE_H
#define VY_TREE_PARSE_TREE_H

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "node_pool.h"

namespace gp_parse_tree
{

// Deepest tree the library promises to handle: its walks and the nodes'
// evaluation recurse once per level, and this many levels fit the default
// 8 MiB stack with room to spare, sanitizer builds included. Readers and the
// initialiser refuse deeper trees; the operators can still grow deeper ones
// when no size limit holds them back.
constexpr std::size_t max_tree_depth = 4096;

// An expression tree over a program's node type, its nodes and child arrays
// taken from process-wide pools.
//
// Numbering: the nodes of a subtree of n nodes are 0 .. n-1; the subtree's own
// node is n-1 and below it come its children's ranges, the LAST child's
// subtree taking the lowest indices. Read from n-1 down, that is prefix
// order. For plus(X, sin(2)): 3 plus, 2 X, 1 sin, 0 the constant 2.
//
// What a Node must offer: default construction (a fresh leaf), copy
// construction and assignment, arity(), and an evaluation call operator
// (result, children array, argument) that apply() forwards to.
template <class Node>
class parse_tree
{
public:
  class subtree
  {
  public:
    // Counted as the leaf it is from the start, so that default children
    // add up correctly in their parent's counts.
    subtree() : node(Node_alloc<Node>::allocate()), children(nullptr), parent(nullptr),
                cumulative_size(1), depth(1), size(1) {}

    subtree(const subtree& s) : subtree() { copy(s); }

    explicit subtree(const Node& n) : subtree() { *this = n; }

    virtual ~subtree()
    {
      if (children)
        Tree_alloc<subtree>::deallocate(children, arity());
      Node_alloc<Node>::deallocate(node);
    }

    // Deep copy of s into this subtree; its own parent link is kept. The new
    // children are built before anything here changes, so a failed
    // allocation leaves this subtree as it was, and s may even lie inside it.
    subtree& copy(const subtree& s)
    {
      if (&s == this)
        return *this;
      std::size_t old_arity = arity();
      std::size_t n = s.arity();
      subtree* fresh = Tree_alloc<subtree>::allocate(n);
      try
      {
        for (std::size_t i = 0; i < n; ++i)
          fresh[i].copy(s.children[i]);
        *node = *s.node;
      }
      catch (...)
      {
        Tree_alloc<subtree>::deallocate(fresh, n);
        throw;
      }
      // Read before the old children go, since s may be one of them.
      size = s.size;
      depth = s.depth;
      cumulative_size = s.cumulative_size;
      install(fresh, n, old_arity);
      return *this;
    }

    // Replaces the node. Another arity discards the children for default
    // ones; the same arity keeps them. Assigning the subtree its own node
    // changes nothing.
    subtree& operator=(const Node& v)
    {
      if (&v == node)
        return *this;
      std::size_t old_arity = arity();
      std::size_t n = static_cast<std::size_t>(v.arity());
      if (n == old_arity)
      {
        *node = v;
        updateAfterInsert();
        return *this;
      }
      subtree* fresh = Tree_alloc<subtree>::allocate(n);
      try
      {
        *node = v;
      }
      catch (...)
      {
        Tree_alloc<subtree>::deallocate(fresh, n);
        throw;
      }
      install(fresh, n, old_arity);
      updateAfterInsert();
      return *this;
    }

    // Replaces this subtree by a deep copy of s. Within one tree s is copied
    // aside first, so s may be a descendant or an ancestor of this subtree.
    subtree& operator=(const subtree& s)
    {
      if (&s == this)
        return *this;
      if (s.get_root() != get_root())
      {
        copy(s);
      }
      else
      {
        subtree tmp(s);
        take_contents(tmp);
      }
      updateAfterInsert();
      return *this;
    }

    // Recomputes the counts from the children and climbs to the root.
    virtual void updateAfterInsert()
    {
      size = 1;
      depth = 0;
      cumulative_size = 0;
      std::size_t n = arity();
      for (std::size_t i = 0; i < n; ++i)
      {
        size += children[i].size;
        cumulative_size += children[i].cumulative_size;
        if (children[i].depth > depth)
          depth = children[i].depth;
      }
      depth += 1;
      cumulative_size += size;
      if (parent)
        parent->updateAfterInsert();
    }

    const subtree* get_root() const
    {
      const subtree* s = this;
      while (s->parent)
        s = s->parent;
      return s;
    }

    subtree* get_root()
    {
      subtree* s = this;
      while (s->parent)
        s = s->parent;
      return s;
    }

    // The subtree whose node has index i within this one.
    subtree& imp_get_node(std::size_t i)
    {
      return const_cast<subtree&>(static_cast<const subtree&>(*this).imp_get_node(i));
    }

    const subtree& imp_get_node(std::size_t i) const
    {
      if (i >= size)
        throw std::out_of_range("parse_tree: node index " + std::to_string(i) + " beyond the size "
                                + std::to_string(size));
      const subtree* s = this;
      while (s->size != i + 1)
      {
        std::size_t k = s->arity();
        while (k > 0 && i >= s->children[k - 1].size)
        {
          i -= s->children[k - 1].size;
          --k;
        }
        s = &s->children[k - 1];
      }
      return *s;
    }

    // Builds this subtree from nodes in index order ending at `last`, which
    // is left on the first node consumed. The sequence must hold a complete
    // tree there; callers that cannot promise it check first.
    template <class It>
    void init(It first, It& last)
    {
      *this = *last;
      std::size_t n = arity();
      for (std::size_t i = 0; i < n; ++i)
      {
        // Detached while built, so that its recomputation stops at the child.
        children[i].parent = nullptr;
        --last;
        children[i].init(first, last);
        children[i].parent = this;
      }
      updateAfterInsert();
    }

    // Evaluation: the argument is passed on by value, so each level works on
    // its own copy, which it may move into its last use. The copy (or, from
    // an rvalue, the move) is made once, straight into the node's parameter.
    template <class RetVal, class Arg>
    void apply(RetVal& v, Arg&& arg) const
    {
      (*node)(v, static_cast<const subtree*>(children), std::decay_t<Arg>(std::forward<Arg>(arg)));
    }

    // Evaluation without an argument (e.g. the expression text).
    template <class RetVal>
    void apply(RetVal& v) const
    {
      (*node)(v, static_cast<const subtree*>(children));
    }

    std::size_t arity() const { return static_cast<std::size_t>(node->arity()); }
    std::size_t get_size() const { return size; }
    std::size_t get_depth() const { return depth; }
    std::size_t get_cumulative_size() const { return cumulative_size; }

    const Node& operator*() const { return *node; }
    const Node* operator->() const { return node; }

    subtree& operator[](std::size_t i) { return children[i]; }
    const subtree& operator[](std::size_t i) const { return children[i]; }
    subtree* get_parent() { return parent; }
    const subtree* get_parent() const { return parent; }

  private:
    friend class parse_tree;

    // Puts `fresh` (n children) in place of the children, which go back.
    void install(subtree* fresh, std::size_t n, std::size_t old_arity)
    {
      subtree* old = children;
      children = fresh;
      for (std::size_t i = 0; i < n; ++i)
        children[i].parent = this;
      if (old)
        Tree_alloc<subtree>::deallocate(old, old_arity);
    }

    // Moves other's node, children and counts in here (no allocation, cannot
    // fail); other keeps this one's old node and no children. This subtree's
    // old children go back last, so other may be one of them.
    void take_contents(subtree& other)
    {
      std::size_t old_arity = arity();
      std::swap(node, other.node);
      subtree* theirs = other.children;
      other.children = nullptr;
      size = other.size;
      depth = other.depth;
      cumulative_size = other.cumulative_size;
      install(theirs, arity(), old_arity);
    }

    Node* node;
    subtree* children;
    subtree* parent;
    std::uint64_t cumulative_size;
    std::uint64_t depth;
    std::uint64_t size;
  };

  parse_tree() {}
  parse_tree(const parse_tree& other) : root(other.root) {}
  virtual ~parse_tree() {}

  parse_tree& operator=(const parse_tree& other)
  {
    root = other.root;
    return *this;
  }

  // Exchanges the two trees by their roots' pointers and counts only.
  void swap(parse_tree& other)
  {
    std::swap(root.node, other.root.node);
    std::swap(root.children, other.root.children);
    for (std::size_t i = 0, n = root.arity(); i < n; ++i)
      root.children[i].parent = &root;
    for (std::size_t i = 0, n = other.root.arity(); i < n; ++i)
      other.root.children[i].parent = &other.root;
    std::swap(root.parent, other.root.parent);
    std::swap(root.cumulative_size, other.root.cumulative_size);
    std::swap(root.depth, other.root.depth);
    std::swap(root.size, other.root.size);
    root.updateAfterInsert();
  }

  std::size_t size() const { return root.size; }
  std::size_t depth() const { return root.depth; }

  // Throws std::out_of_range at or beyond size().
  subtree& operator[](std::size_t i) { return root.imp_get_node(i); }
  const subtree& operator[](std::size_t i) const { return root.imp_get_node(i); }

  subtree& get_root() { return root; }
  const subtree& get_root() const { return root; }

protected:
  // Keeps only the chain of first children down to the first subtree of at
  // most `limit` nodes; 0 means no limit. No copy is made: the kept subtree's
  // node and children move up into the root.
  void prune_to(std::size_t limit)
  {
    if (limit == 0)
      return;
    while (root.size > limit && root.arity() > 0)
      root.take_contents(root.children[0]);
  }

  subtree root;
};

} // namespace gp_parse_tree

#endif
