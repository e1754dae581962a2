// The depth initialiser, subtree crossover and branch mutation, seeded and
// replayed against a reference generator.
#include <algorithm>
#include <functional>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture.h"
#include "tree_fixture.h"
#include "vyBranchMutation.h"
#include "vyParseTreeDepthInit.h"
#include "vyRNG.h"
#include "vySubtreeXOver.h"

// Replay tests seed vy::rng, run an operator, then make the same draws again from an equally
// seeded stream and compare the node words in index order. For the initialiser, expectTree and
// expected rebuild the tree's words without calling it. For crossover and mutation, the result is
// rebuilt with plain subtree assignments. The order and number of draws are thus part of what is
// tested: an operator that draws in another order fails even if its trees are well formed. Other
// tests cover sizes, limits and refusals, and the fixture compares pool use around each test.
typedef vyParseTreeDepthInit<double, TNode> Init;
typedef PoolBalanced<TNode> TreeOps;

namespace
{
const TNode T("t", 0), T2("s", 0), U("u", 1), B("b", 2);

// The reference: the generation the initialiser should make, drawn from
// `ref`, in prefix order (reversed at the end into index order).
void expectTree(vyRng& ref, const std::vector<TNode>& sorted, std::size_t terminals, bool grow, int depth,
                std::vector<std::string>& prefix)
{
  // The last level draws among the leading terminals, grow mode over the whole set, and full mode
  // only past the terminals. With t, s, u, b there are 2 terminals, so full mode takes index 2 +
  // random(2), either u or b.
  std::size_t k;
  if (depth == 1)
    k = ref.random(static_cast<uint32_t>(terminals));
  else if (grow)
    k = ref.random(static_cast<uint32_t>(sorted.size()));
  else
    k = terminals + ref.random(static_cast<uint32_t>(sorted.size() - terminals));
  std::ostringstream w;
  w << sorted[k];
  prefix.push_back(w.str());
  if (depth == 1)
    return;
  // Children are generated first to last, each completed before the next, which fixes the order of
  // the draws.
  for (int c = 0; c < sorted[k].arity(); ++c)
    expectTree(ref, sorted, terminals, grow, depth - 1, prefix);
}

// Advances ref by one draw per node, so a caller can go on with the same ref for the next tree.
std::string expected(vyRng& ref, const std::vector<TNode>& sorted, bool grow, int depth)
{
  std::size_t terminals = 0;
  // Counts the leading nodes of arity 0, so the set must already be sorted by arity.
  while (terminals < sorted.size() && sorted[terminals].arity() == 0)
    ++terminals;
  std::vector<std::string> prefix;
  expectTree(ref, sorted, terminals, grow, depth, prefix);
  std::string out;
  // Index order numbers the last child first and the root last, which is prefix order backwards:
  // plus X sin 2 becomes 2 sin X plus.
  for (auto it = prefix.rbegin(); it != prefix.rend(); ++it)
    out += (out.empty() ? "" : " ") + *it;
  return out;
}
} // namespace

TEST_F(TreeOps, InitialiserSortsByArityStablyAndDrawsOncePerNodeInPrefixOrder)
{
  // Given [binary, terminal, unary, terminal]: sorted t, s, u, b.
  Init init(3, {B, T, U, T2}, false, false);
  const std::vector<TNode> sorted{T, T2, U, B};
  for (int k = 0; k < 20; ++k)
  {
    vyRng ref(0);
    ref.reseed(100 + k);
    vy::rng.reseed(100 + k);
    TTree t;
    // A new tree is invalid, so a valid fitness must be set first for the check below to show
    // anything.
    t.fitness(4);
    init(t);
    EXPECT_EQ(nodesOf(t), expected(ref, sorted, false, 3));
    // Equal next values show that both streams have advanced equally far.
    EXPECT_EQ(vy::rng.rand(), ref.rand()) << "draw counts differ";
    EXPECT_FALSE(t.invalid()) << "the fitness is left alone";
    EXPECT_TRUE(consistent(t.get_root()));
  }
}

TEST_F(TreeOps, DepthOneGivesATerminalAndFullModeFillsEveryLevel)
{
  vy::rng.reseed(7);
  for (bool grow : {false, true})
  {
    Init one(1, {B, U, T, T2}, grow, false);
    // With only a binary function, full depth 3 has 1 + 2 + 4 = 7 nodes.
    Init full(3, {T, B}, false, false);
    for (int k = 0; k < 10; ++k)
    {
      TTree t;
      one(t);
      EXPECT_EQ(t.size(), 1u);
      EXPECT_EQ(t.get_root()->ar, 0);
      full(t);
      EXPECT_EQ(t.size(), 7u);
    }
  }
}

TEST_F(TreeOps, RampedInitialiserCyclesThroughDepthsAndModes)
{
  struct Step
  {
    bool grow;
    int depth;
  };
  // Modes alternate from the given one, and the depth steps down after each grow tree, going from
  // 2 back to the maximum, never to 1. The seventh entry repeats the first, closing the cycle of
  // six.
  const std::vector<Step> cycle4{{true, 4}, {false, 3}, {true, 3}, {false, 2}, {true, 2}, {false, 4}, {true, 4}};
  const std::vector<Step> cycle2{{true, 2}, {false, 2}, {true, 2}, {false, 2}};
  const std::vector<TNode> sorted{T, T2, U, B};
  for (auto [maxDepth, cycle] : {std::make_pair(4, cycle4), std::make_pair(2, cycle2)})
  {
    Init init(maxDepth, {T, T2, U, B}, true, true);
    vy::rng.reseed(11);
    // Seeded once per cycle, so a wrong draw count in one tree also upsets those after it.
    vyRng ref(0);
    ref.reseed(11);
    for (const Step& s : cycle)
    {
      TTree t;
      init(t);
      EXPECT_EQ(nodesOf(t), expected(ref, sorted, s.grow, s.depth)) << maxDepth << (s.grow ? " grow " : " full ") << s.depth;
    }
  }
}

TEST_F(TreeOps, InitialiserRefusesSetsAndDepthsItCannotServe)
{
  const std::string limit = std::to_string(gp_parse_tree::max_tree_depth);
  struct Bad
  {
    unsigned depth;
    std::vector<TNode> set;
    bool grow, ramped;
    std::string text;
  } bad[] = {
      {3, {}, true, false, "vyParseTreeDepthInit: uhm, wouldn't you rather give a non-empty set of Nodes?"},
      {3, {U, B}, true, false, "vyParseTreeDepthInit: the node set holds no terminal (node of arity 0)"},
      {3, {T}, false, false,
       "vyParseTreeDepthInit: full mode needs a function (node of arity 1 or more), and the node set holds none"},
      {3, {T}, true, true,
       "vyParseTreeDepthInit: full mode needs a function (node of arity 1 or more), and the node set holds none"},
      {0, {T, B}, true, false, "vyParseTreeDepthInit: max_depth 0 is outside 1 .. " + limit},
      {static_cast<unsigned>(gp_parse_tree::max_tree_depth + 1), {T, B}, true, false,
       "vyParseTreeDepthInit: max_depth " + std::to_string(gp_parse_tree::max_tree_depth + 1) + " is outside 1 .. " + limit},
  };
  // The constructor itself must throw; no tree is generated. Ramping with terminals alone is
  // refused even when it starts in grow mode, because it alternates with full mode.
  for (const Bad& b : bad)
    expectThrowText<std::logic_error>([&] { Init(b.depth, b.set, b.grow, b.ramped); }, b.text);

  // Terminals alone serve grow mode without ramping.
  Init terminals(5, {T, T2}, true, false);
  TTree t;
  terminals(t);
  EXPECT_EQ(t.size(), 1u);
}

TEST_F(TreeOps, InitialiserAtTheDepthLimitBuildsAFullChain)
{
  // With u as the only function, each level has one node, so size equals depth. The limit itself
  // is accepted, while one more is refused above.
  Init init(static_cast<unsigned>(gp_parse_tree::max_tree_depth), {T, U}, false, false);
  TTree t;
  init(t);
  EXPECT_EQ(t.size(), gp_parse_tree::max_tree_depth);
  EXPECT_EQ(t.depth(), gp_parse_tree::max_tree_depth);
}

TEST_F(TreeOps, CrossoverExchangesTheDrawnSubtreesWithTwoDraws)
{
  const std::string shapeA = "c/0 b/0 a/0 g/2 f/2", shapeB = "z/0 y/0 h/1 k/2";
  for (uint32_t seed = 1; seed <= 12; ++seed)
  {
    TTree a = treeOf(shapeA), b = treeOf(shapeB);
    vy::rng.reseed(seed);
    vySubtreeXOver<double, TNode> xover(0);
    EXPECT_TRUE(xover(a, b));

    vyRng ref(0);
    ref.reseed(seed);
    // The bounds are the node counts of the two shapes, and the index into a is drawn first.
    std::size_t i = ref.random(5), j = ref.random(4);
    TTree ea = treeOf(shapeA), eb = treeOf(shapeB);
    // The first assignment overwrites the subtree at i and may shift the indices, so the second
    // must read from an untouched copy.
    TTree keep(ea);
    ea[i] = eb[j];
    eb[j] = keep[i];
    EXPECT_EQ(nodesOf(a), nodesOf(ea)) << seed;
    EXPECT_EQ(nodesOf(b), nodesOf(eb)) << seed;
    EXPECT_EQ(vy::rng.rand(), ref.rand()) << "two draws per crossover";
    EXPECT_TRUE(consistent(a.get_root()));
    EXPECT_TRUE(consistent(b.get_root()));
  }
}

TEST_F(TreeOps, CrossoverSizeLimitsAndSelfCrossing)
{
  vy::rng.reseed(3);
  TTree x = treeOf("x/0"), y = treeOf("y/0");
  // A limit of 0 means none; a limit of 1 must leave one node in both trees, whichever subtrees
  // are drawn.
  vySubtreeXOver<double, TNode> unlimited(0), single(1);
  unlimited(x, y);
  EXPECT_EQ(nodesOf(x), "y/0");
  EXPECT_EQ(nodesOf(y), "x/0");
  for (int k = 0; k < 10; ++k)
  {
    TTree a = treeOf("c/0 b/0 a/0 g/2 f/2"), b = treeOf("z/0 y/0 h/1 k/2");
    single(a, b);
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(b.size(), 1u);
  }
  TTree a = treeOf("c/0 b/0 a/0 g/2 f/2");
  // Crossing a tree with itself is refused, and the tree must come out unchanged.
  EXPECT_THROW(unlimited(a, a), std::logic_error);
  EXPECT_EQ(nodesOf(a), "c/0 b/0 a/0 g/2 f/2");
}

TEST_F(TreeOps, MutationGraftsASubtreeOfAFreshDonor)
{
  const std::vector<TNode> set{T, T2, U, B};
  for (uint32_t seed = 1; seed <= 12; ++seed)
  {
    for (const char* shape : {"x/0", "c/0 b/0 a/0 g/2 f/2"})
    {
      // A ramped initialiser moves on with each call. The twin starts at the same point of the
      // cycle, whereas a second call on one initialiser would give full depth 2 instead of grow
      // depth 3.
      Init init(3, set, true, true), twin(3, set, true, true);
      vyBranchMutation<double, TNode> mutate(init, 0);
      TTree t = treeOf(shape);
      t.fitness(2);
      vy::rng.reseed(seed);
      EXPECT_TRUE(mutate(t));
      // Taken before reseeding, this records where the mutation left the stream.
      uint32_t after = vy::rng.rand();

      // The same steps by hand, on the same draws.
      vy::rng.reseed(seed);
      TTree e = treeOf(shape);
      // The target index comes first, then the donor's own draws, then the index into the donor;
      // another order would use different values from the stream.
      std::size_t i = vy::rng.random(static_cast<uint32_t>(e.size()));
      TTree donor;
      twin(donor);
      std::size_t j = vy::rng.random(static_cast<uint32_t>(donor.size()));
      e[i] = donor[j];
      EXPECT_EQ(nodesOf(t), nodesOf(e)) << seed << " " << shape;
      EXPECT_EQ(after, vy::rng.rand()) << "two draws plus the initialiser's";
      EXPECT_FALSE(t.invalid());
      EXPECT_TRUE(consistent(t.get_root()));
    }
  }
}
