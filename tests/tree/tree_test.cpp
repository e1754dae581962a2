// The parse tree and its genome: numbering, text form, reading and its
// refusals, assignment within a tree, node replacement, swap, pruning, the
// pools, a failing copy and a chain at the depth limit.
#include <cstdint>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "tree_fixture.h"

using gp_parse_tree::Chunk_pool;
using gp_parse_tree::Node_alloc;

typedef PoolBalanced<TNode> Tree;

TEST_F(Tree, DefaultGenomeIsOneDefaultNodeWithAnInvalidFitness)
{
  TTree t;
  EXPECT_EQ(t.size(), 1u);
  EXPECT_EQ(t.depth(), 1u);
  EXPECT_TRUE(t.invalid());
  EXPECT_EQ(textOf(t), "INVALID  1 0/0 ");
  EXPECT_EQ(t.className(), "vyParseTree");
}

TEST_F(Tree, NodesAreNumberedLastChildFirstAndWrittenInIndexOrder)
{
  // plus(X, sin(2))
  TTree t = treeOf("2/0 sin/1 X/0 plus/2");
  EXPECT_EQ(nodesOf(t), "2/0 sin/1 X/0 plus/2");
  EXPECT_EQ(t[3]->name, "plus");
  EXPECT_EQ(&t[t.size() - 2], &t.get_root()[0]) << "index size-2 is the root's first child";
  EXPECT_EQ(&t[1], &t.get_root()[1]);
  EXPECT_EQ(t.depth(), 3u);
  EXPECT_TRUE(consistent(t.get_root()));
  EXPECT_THROW(t[4], std::out_of_range);
  t.fitness(2.5);
  std::ostringstream os;
  os << t;
  EXPECT_EQ(os.str(), "2.5  4 2/0 sin/1 X/0 plus/2 ");
}

TEST_F(Tree, TextRoundTripGivesTheSameTreeFitnessAndValidity)
{
  // Arities up to five: child arrays from each pool and from the heap.
  const char* shapes[] = {
      "X/0",
      "2/0 sin/1 X/0 plus/2",
      "a/0 b/0 c/0 f/3 d/0 e/0 g/0 h/0 q/4 r/2",
      "a/0 b/0 c/0 d/0 e/0 five/5 u/1",
  };
  for (const char* shape : shapes)
  {
    for (bool valid : {false, true})
    {
      TTree t = treeOf(shape);
      if (valid)
        t.fitness(-0.125);
      std::string text = textOf(t);
      TTree back;
      std::istringstream is(text);
      back.readFrom(is);
      ASSERT_FALSE(is.fail()) << text;
      EXPECT_EQ(textOf(back), text);
      EXPECT_EQ(back.invalid(), !valid);
      EXPECT_TRUE(consistent(back.get_root()));
    }
  }
}

TEST_F(Tree, RefusedTextFailsTheStreamAndLeavesTheGenomeUnchanged)
{
  std::string chain;
  for (std::size_t i = 0; i <= gp_parse_tree::max_tree_depth; ++i)
    chain += i ? " u/1" : "x/0";
  struct Bad
  {
    const char* what;
    std::string text;
  } bad[] = {
      {"count 0", "INVALID 0 "},
      {"negative count", "INVALID -1 X/0"},
      {"count above the gene bound", "INVALID 4194305 X/0"},
      {"count that does not read", "INVALID many X/0"},
      {"fitness that does not read", "abc 1 X/0"},
      {"too few nodes for the arities", "INVALID 2 X/0 plus/2"},
      {"a node first that needs children", "INVALID 1 sin/1"},
      {"nodes left over", "INVALID 2 X/0 X/0"},
      {"fewer nodes than the count", "INVALID 3 X/0 X/0"},
      {"a node that does not read", "INVALID 2 X/0 bogus"},
      {"a tree one level too deep", "1.5 " + std::to_string(gp_parse_tree::max_tree_depth + 1) + " " + chain},
  };
  for (const Bad& b : bad)
  {
    TTree t = treeOf("2/0 sin/1 X/0 plus/2");
    t.fitness(7);
    std::string before = textOf(t);
    std::istringstream is(b.text);
    t.readFrom(is);
    EXPECT_TRUE(is.fail()) << b.what;
    EXPECT_EQ(textOf(t), before) << b.what;
    EXPECT_FALSE(t.invalid()) << b.what;
  }
}

TEST_F(Tree, AssignmentFromADescendantOrAnAncestorWithinOneTree)
{
  // f(g(a, b), c): index 5 f, 4 g, 3 a, 2 b, 1 c... listed in index order.
  const std::string shape = "c/0 b/0 a/0 g/2 f/2";
  {
    TTree t = treeOf(shape);
    TSub& g = t[3];
    g = g[0];  // g takes a copy of its own child a
    EXPECT_EQ(nodesOf(t), "c/0 a/0 f/2");
    EXPECT_EQ(t.size(), 3u);
    EXPECT_EQ(t.depth(), 2u);
    EXPECT_TRUE(consistent(t.get_root()));
  }
  {
    TTree t = treeOf(shape);
    TSub& a = t[2];
    a = t.get_root();  // a takes a copy of the whole tree
    EXPECT_EQ(nodesOf(t), "c/0 b/0 c/0 b/0 a/0 g/2 f/2 g/2 f/2");
    EXPECT_EQ(t.size(), 9u);
    EXPECT_EQ(t.depth(), 5u);
    EXPECT_TRUE(consistent(t.get_root()));
  }
  {
    TTree t = treeOf(shape);
    t.get_root() = t[3];  // the root from its own descendant
    EXPECT_EQ(nodesOf(t), "b/0 a/0 g/2");
    EXPECT_TRUE(consistent(t.get_root()));
  }
}

TEST_F(Tree, NodeReplacementKeepsChildrenOnlyForTheSameArity)
{
  TTree t = treeOf("c/0 b/0 a/0 g/2 f/2");
  t[3] = TNode("h", 2);
  EXPECT_EQ(nodesOf(t), "c/0 b/0 a/0 h/2 f/2");
  t[3] = TNode("u", 1);
  EXPECT_EQ(nodesOf(t), "c/0 0/0 u/1 f/2") << "another arity installs default children";
  EXPECT_TRUE(consistent(t.get_root()));
  t[2] = TNode("leaf", 0);
  EXPECT_EQ(nodesOf(t), "c/0 leaf/0 f/2");
  TSub& root = t.get_root();
  root = *root;  // its own node
  EXPECT_EQ(nodesOf(t), "c/0 leaf/0 f/2");
  EXPECT_TRUE(consistent(t.get_root()));

  // A node changed in place could take another arity than its children
  // array holds, which no count or pool would survive: the subtree's
  // accessors give the node read-only, so replacing goes through operator=.
  static_assert(std::is_same_v<decltype(*root), const TNode&>, "a subtree's node is read-only");
  static_assert(std::is_same_v<decltype(root.operator->()), const TNode*>, "a subtree's node is read-only");
}

TEST_F(Tree, SwapExchangesWholeTreesAndRelinksTheChildren)
{
  TTree one = treeOf("x/0");
  TTree three = treeOf("b/0 a/0 f/2");
  one.swap(three);
  EXPECT_EQ(nodesOf(one), "b/0 a/0 f/2");
  EXPECT_EQ(nodesOf(three), "x/0");
  EXPECT_EQ(one.size(), 3u);
  EXPECT_EQ(one.depth(), 2u);
  EXPECT_EQ(three.size(), 1u);
  EXPECT_EQ(three.depth(), 1u);
  EXPECT_EQ(one[0].get_parent(), &one.get_root());
  EXPECT_TRUE(consistent(one.get_root()));
}

TEST_F(Tree, PruningFollowsTheChainOfFirstChildren)
{
  struct Case
  {
    const char* tree;
    unsigned limit;
    const char* kept;
  } cases[] = {
      {"2/0 sin/1 X/0 plus/2", 0, "2/0 sin/1 X/0 plus/2"},  // 0: no limit
      {"2/0 sin/1 X/0 plus/2", 4, "2/0 sin/1 X/0 plus/2"},  // within the limit
      {"2/0 sin/1 X/0 plus/2", 1, "X/0"},
      {"2/0 sin/1 X/0 plus/2", 3, "X/0"},                   // only first children count
      {"2/0 X/0 sin/1 plus/2", 3, "X/0 sin/1"},             // plus(sin(X), 2)
      {"x/0", 1, "x/0"},
  };
  for (const Case& c : cases)
  {
    TTree t = treeOf(c.tree);
    t.fitness(3);
    t.pruneTree(c.limit);
    EXPECT_EQ(nodesOf(t), c.kept) << c.tree << " to " << c.limit;
    EXPECT_TRUE(consistent(t.get_root()));
    EXPECT_FALSE(t.invalid());
  }
}

TEST_F(Tree, CopiesAndAssignmentsAreDeep)
{
  TTree a = treeOf("2/0 sin/1 X/0 plus/2");
  a.fitness(1);
  TTree b(a);
  TTree c;
  c = a;
  a[1] = TNode("cos", 1);
  EXPECT_EQ(nodesOf(b), "2/0 sin/1 X/0 plus/2");
  EXPECT_EQ(nodesOf(c), "2/0 sin/1 X/0 plus/2");
  EXPECT_FALSE(c.invalid());
  c = c;
  EXPECT_EQ(nodesOf(c), "2/0 sin/1 X/0 plus/2");
}

TEST_F(Tree, ApplyGivesEachLevelItsOwnArgument)
{
  // f(a, g(b)) at argument 10: a and g see 11, b sees 12.
  TTree t = treeOf("b/0 g/1 a/0 f/2");
  long v = 0;
  t.get_root().apply(v, 10L);
  EXPECT_EQ(v, 10 + 11 + (11 + 12));
}

// Pools of probe types of their own, so the counts start from nothing.
template <int Bytes>
struct Probe
{
  char bytes[Bytes];
};

struct alignas(32) Aligned
{
  char c;
};

TEST(ChunkPool, ElementSizesChunkCapacityAndLastInFirstOut)
{
  EXPECT_EQ(Chunk_pool::slot_size<Probe<1> >(), sizeof(void*)) << "room for the free-list link";
  EXPECT_EQ(Chunk_pool::slot_size<Probe<24> >(), 24u);
  EXPECT_EQ(Chunk_pool::slot_size<Aligned>(), 32u);

  Chunk_pool& pool = Node_alloc<Probe<24> >::mem;
  ASSERT_EQ(pool.chunk_count(), 0u);
  const std::size_t per = Chunk_pool::chunk_storage / 24;
  ASSERT_EQ(per, 8176u / 24);
  std::vector<Probe<24>*> taken;
  for (std::size_t i = 0; i < per; ++i)
    taken.push_back(Node_alloc<Probe<24> >::allocate());
  EXPECT_EQ(pool.chunk_count(), 1u);
  EXPECT_EQ(reinterpret_cast<char*>(taken[1]) - reinterpret_cast<char*>(taken[0]), 24) << "address order";
  taken.push_back(Node_alloc<Probe<24> >::allocate());
  EXPECT_EQ(pool.chunk_count(), 2u);
  EXPECT_EQ(pool.in_use(), per + 1);

  Probe<24>* a = taken[3];
  Probe<24>* b = taken[7];
  Node_alloc<Probe<24> >::deallocate(a);
  Node_alloc<Probe<24> >::deallocate(b);
  EXPECT_EQ(Node_alloc<Probe<24> >::allocate(), b);
  EXPECT_EQ(Node_alloc<Probe<24> >::allocate(), a);
  for (Probe<24>* p : taken)
    Node_alloc<Probe<24> >::deallocate(p);
  EXPECT_EQ(pool.in_use(), 0u);

  Aligned* x = Node_alloc<Aligned>::allocate();
  Aligned* y = Node_alloc<Aligned>::allocate();
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(x) % 32, 0u);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(y) % 32, 0u);
  Node_alloc<Aligned>::deallocate(x);
  Node_alloc<Aligned>::deallocate(y);
}

// Twelve bytes aligned on four: slots of 12 bytes, so most free-list links
// lie off a pointer's alignment and must still be read and written soundly.
struct Int3
{
  int v[3];
};

TEST(ChunkPool, LinksInSlotsNotAlignedForAPointer)
{
  typedef Node_alloc<Int3> Alloc;
  ASSERT_EQ(Chunk_pool::slot_size<Int3>(), 12u);
  std::vector<Int3*> taken;
  for (int i = 0; i < 5; ++i)
    taken.push_back(Alloc::allocate());
  EXPECT_EQ(reinterpret_cast<char*>(taken[1]) - reinterpret_cast<char*>(taken[0]), 12);
  for (Int3* p : taken)
    Alloc::deallocate(p);
  for (int i = 4; i >= 0; --i)
    EXPECT_EQ(Alloc::allocate(), taken[i]) << "last in, first out";
  for (Int3* p : taken)
    Alloc::deallocate(p);
  EXPECT_EQ(Alloc::mem.in_use(), 0u);
}

// A node whose copy fails once a countdown runs out, as an allocation
// inside it would.
struct FragileNode
{
  static int copiesLeft;
  FragileNode() : ar(0) {}
  explicit FragileNode(int a) : ar(a) {}
  FragileNode(const FragileNode& o) : ar(o.ar) { tick(); }
  FragileNode& operator=(const FragileNode& o)
  {
    tick();
    ar = o.ar;
    return *this;
  }
  static void tick()
  {
    if (copiesLeft >= 0 && copiesLeft-- == 0)
      throw std::bad_alloc();
  }
  int arity() const { return ar; }
  int ar;
};
int FragileNode::copiesLeft = -1;

std::ostream& operator<<(std::ostream& os, const FragileNode& n) { return os << "f" << n.ar; }

typedef PoolBalanced<FragileNode> FailingCopy;

TEST_F(FailingCopy, LeavesTheTargetUnchangedAndLeaksNothing)
{
  typedef gp_parse_tree::parse_tree<FragileNode> FTree;
  // Source: a binary root over a unary node over a leaf, and a leaf.
  FTree source;
  source.get_root() = FragileNode(2);
  source.get_root()[0] = FragileNode(1);
  FTree target;
  target.get_root() = FragileNode(3);
  for (int failAt = 0; failAt < 4; ++failAt)  // one node copy per node
  {
    FTree t(target);
    FragileNode::copiesLeft = failAt;
    EXPECT_THROW(t = source, std::bad_alloc) << failAt;
    FragileNode::copiesLeft = -1;
    EXPECT_EQ(t.size(), 4u);
    EXPECT_EQ(t.get_root()->ar, 3);
    EXPECT_TRUE(consistent(t.get_root()));
  }
  FTree t(target);
  t = source;
  EXPECT_EQ(t.size(), 4u);
}

// 4096 levels: every walk of the tree on the default stack.
TEST_F(Tree, AChainAtTheDepthLimitWorksThroughout)
{
  const std::size_t n = gp_parse_tree::max_tree_depth;
  std::string text = "INVALID " + std::to_string(n);
  for (std::size_t i = 0; i < n; ++i)
    text += i ? " u/1" : " x/0";
  TTree t;
  std::istringstream is(text);
  t.readFrom(is);
  ASSERT_FALSE(is.fail());
  EXPECT_EQ(t.depth(), n);
  EXPECT_TRUE(consistent(t.get_root()));
  EXPECT_TRUE(textOf(t) == "INVALID  " + text.substr(8) + " ") << "text form of the chain";
  TTree copy(t);
  EXPECT_EQ(copy[0].get_depth(), 1u);
  copy[n / 2] = t.get_root();  // same genome shape, different tree
  EXPECT_EQ(copy.depth(), n - (n / 2 + 1) + n);
  EXPECT_TRUE(consistent(copy.get_root()));
  long v = 0;
  t.get_root().apply(v, 0L);
  EXPECT_EQ(v, static_cast<long>(n * (n - 1) / 2));
  copy.pruneTree(1);
  EXPECT_EQ(copy.size(), 1u);
}

#if defined(__SANITIZE_ADDRESS__)
// Free elements are poisoned, so the sanitizer sees what it could not inside
// a pool otherwise.
TEST(ChunkPoolDeathTest, UseAfterGiveBackAndSecondGiveBackAreReported)
{
  typedef Node_alloc<Probe<16> > Alloc;
  EXPECT_DEATH(
      {
        Probe<16>* p = Alloc::allocate();
        Alloc::deallocate(p);
        volatile char* c = p->bytes + 9;
        *c = 1;
      },
      "use-after-poison");
  EXPECT_DEATH(
      {
        Probe<16>* p = Alloc::allocate();
        Alloc::deallocate(p);
        Alloc::deallocate(p);
      },
      "use-after-poison");
}
#endif
