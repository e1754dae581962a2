// A node type that reads back what it writes ("name/arity"), trees built
// from text, and a fixture that fails a test whose trees did not give back
// every pool element they took.
#ifndef TREE_FIXTURE_H
#define TREE_FIXTURE_H

#include <cstddef>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vyParseTree.h"

struct TNode
{
  TNode() : name("0"), ar(0) {}
  TNode(std::string n, int a) : name(std::move(n)), ar(a) {}
  int arity() const { return ar; }
  bool operator==(const TNode& o) const { return name == o.name && ar == o.ar; }

  // Evaluation: the argument plus every child's value, so that a test sees
  // each level's copy.
  template <class Children>
  void operator()(long& result, Children children, long arg) const
  {
    result = arg;
    for (int i = 0; i < ar; ++i)
    {
      long v;
      children[i].apply(v, arg + 1);
      result += v;
    }
  }

  std::string name;
  int ar;
};

inline std::ostream& operator<<(std::ostream& os, const TNode& n) { return os << n.name << '/' << n.ar; }

// A word that is not "name/arity" with an arity of 0 to 9 fails the stream.
inline std::istream& operator>>(std::istream& is, TNode& n)
{
  std::string w;
  if (!(is >> w))
    return is;
  std::size_t slash = w.rfind('/');
  if (slash == std::string::npos || slash == 0 || slash + 2 != w.size() || w[slash + 1] < '0' || w[slash + 1] > '9')
  {
    is.setstate(std::ios::failbit);
    return is;
  }
  n = TNode(w.substr(0, slash), w[slash + 1] - '0');
  return is;
}

typedef vyParseTree<double, TNode> TTree;
typedef TTree::subtree TSub;

// The tree of the nodes listed in index order ("2/0 sin/1 X/0 plus/2").
inline TTree treeOf(const std::string& nodes)
{
  std::istringstream words(nodes);
  std::vector<std::string> w;
  for (std::string s; words >> s;)
    w.push_back(s);
  std::ostringstream text;
  text << "INVALID " << w.size() << ' ' << nodes;
  TTree t;
  std::istringstream is(text.str());
  t.readFrom(is);
  EXPECT_FALSE(is.fail()) << nodes;
  return t;
}

// The node words in index order, without the fitness and count.
template <class Tree>
std::string nodesOf(const Tree& t)
{
  std::ostringstream os;
  for (std::size_t i = 0; i < t.size(); ++i)
    os << (i ? " " : "") << *t[i];
  return os.str();
}

template <class Tree>
std::string textOf(const Tree& t)
{
  std::ostringstream os;
  t.printOn(os);
  return os.str();
}

// Every subtree's counts agree with its children and every child points
// back at its parent; walked without recursion so a deep chain fits.
template <class Sub>
::testing::AssertionResult consistent(const Sub& top)
{
  // Post-order by an explicit stack: (subtree, children done).
  std::vector<std::pair<const Sub*, bool> > stack{{&top, false}};
  while (!stack.empty())
  {
    auto [s, done] = stack.back();
    stack.pop_back();
    if (!done)
    {
      stack.push_back({s, true});
      for (std::size_t i = 0; i < s->arity(); ++i)
      {
        if ((*s)[i].get_parent() != s)
          return ::testing::AssertionFailure() << "child " << i << " of " << **s << " has a wrong parent";
        stack.push_back({&(*s)[i], false});
      }
      continue;
    }
    std::size_t size = 1, depth = 0, cum = 0;
    for (std::size_t i = 0; i < s->arity(); ++i)
    {
      size += (*s)[i].get_size();
      cum += (*s)[i].get_cumulative_size();
      depth = std::max(depth, (*s)[i].get_depth());
    }
    if (s->get_size() != size || s->get_depth() != depth + 1 || s->get_cumulative_size() != cum + size)
      return ::testing::AssertionFailure() << "counts of " << **s << " disagree with its children";
  }
  return ::testing::AssertionSuccess();
}

// Elements in use in the four pools of a node type.
template <class Node>
std::vector<std::size_t> poolsInUse()
{
  typedef typename gp_parse_tree::parse_tree<Node>::subtree Sub;
  return {gp_parse_tree::Node_alloc<Node>::mem.in_use(), gp_parse_tree::Tree_alloc<Sub>::mem1.in_use(),
          gp_parse_tree::Tree_alloc<Sub>::mem2.in_use(), gp_parse_tree::Tree_alloc<Sub>::mem3.in_use()};
}

// Each test must leave the pools as it found them: a tree that loses
// elements leaks inside a pool, where the leak checker cannot see it.
template <class Node>
class PoolBalanced : public ::testing::Test
{
protected:
  void SetUp() override { before = poolsInUse<Node>(); }
  void TearDown() override { EXPECT_EQ(poolsInUse<Node>(), before) << "pool elements (node, 1, 2, 3 children) in use"; }
  std::vector<std::size_t> before;
};

#endif
