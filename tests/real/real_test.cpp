// The real genome, its initialiser and operators (draws replayed on a
// second generator seeded alike), and the real bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "evolution.h"
#include "fixture.h"

namespace {

// Checks real-valued genomes, the operators that change them and the bounds that limit them. Tests
// of random operators create a Replay with a seed, run the operator, then repeat its draws by hand
// on replay.ref and compare the genes for exact equality. The hand-made draws must therefore come
// in the operator's own order, and expectInStep at the end shows whether the operator drew more or
// fewer numbers than expected. Refusals are checked by exception type and message, often together
// with proof that the genome and the generator were left alone.
typedef vyReal<double> Genome;

template <class Printable>
std::string text(const Printable& o)
{
  std::ostringstream os;
  o.printOn(os);
  return os.str();
}

TEST(RealGenome, SizeValueNameAndCopy)
{
  Genome g(3, 1.5);
  EXPECT_EQ(g.className(), "vyReal");
  // A new genome has no fitness and counts as invalid until one is set; a copy takes the fitness
  // along.
  EXPECT_TRUE(g.invalid());
  EXPECT_EQ(std::vector<double>(g.begin(), g.end()), std::vector<double>(3, 1.5));
  g.fitness(-2.0);
  Genome copy(g);
  EXPECT_EQ(copy.fitness(), -2.0);
  // The text holds the fitness, then the number of genes, then the genes, each followed by a
  // blank.
  EXPECT_EQ(text(copy), "-2  3 1.5 1.5 1.5 ");
}

// Genes and fitness are written so that they read back to the same doubles,
// in their shortest such form; close fitnesses stay apart.
TEST(RealGenome, TextReadsBackToTheSameDoubles)
{
  const double genes[] = {0.1, 1.0 / 3, -0.032548611387580806, 1e-300, 5e-324, 123456789.125, -0.0};
  Genome g(7, 0.0);
  std::copy(std::begin(genes), std::end(genes), g.begin());
  g.fitness(2.0000001);
  EXPECT_EQ(text(g), "2.0000001  7 0.1 0.3333333333333333 -0.032548611387580806 1e-300 5e-324 123456789.125 -0 ");
  Genome back;
  std::istringstream is(text(g));
  back.readFrom(is);
  ASSERT_FALSE(is.fail());
  EXPECT_EQ(back.fitness(), 2.0000001);
  for (std::size_t i = 0; i < 7; ++i)
    EXPECT_EQ(back[i], genes[i]) << i;
  EXPECT_TRUE(std::signbit(back[6]));

  Genome close(1, 0.0);
  close.fitness(2.0000004);
  std::istringstream other(text(close));
  back.readFrom(other);
  EXPECT_EQ(back.fitness(), 2.0000004);
}

// Every cut of a genome's or a population's text before its last gene
// fails and leaves what reads it as it was: fitness, validity, size, genes.
TEST(RealGenome, FailedReadChangesNothing)
{
  Genome source(3, 0.0);
  source[0] = 0.25;
  source[1] = -4;
  source[2] = 1e-7;
  source.fitness(10.5);
  const std::string full = text(source);
  ASSERT_EQ(full, "10.5  3 0.25 -4 1e-07 ");
  Genome before(2, 9.0);
  // Text that ends anywhere up to the start of the last gene.
  const std::size_t lastGene = full.find_last_of(' ', full.size() - 2) + 1;
  for (std::size_t cut = 0; cut <= lastGene; ++cut)
  {
    for (bool valid : {true, false})
    {
      Genome g(before);
      if (valid)
        g.fitness(-1.5);
      const std::string was = text(g);
      std::istringstream is(full.substr(0, cut));
      g.readFrom(is);
      EXPECT_TRUE(is.fail()) << cut;
      EXPECT_EQ(text(g), was) << cut;
    }
  }

  vyPop<Genome> pop, longer;
  pop.push_back(before);
  pop.push_back(before);
  pop[1].fitness(3);
  for (int i = 0; i < 3; ++i)
    longer.push_back(source);
  std::ostringstream os;
  longer.printOn(os);
  const std::string popText = os.str();
  const std::string popWas = text(pop);
  const std::size_t popLastGene = popText.find_last_of(' ', popText.size() - 3) + 1;
  for (std::size_t cut = 0; cut <= popLastGene; ++cut)
  {
    vyPop<Genome> p(pop);
    std::istringstream is(popText.substr(0, cut));
    p.readFrom(is);
    EXPECT_TRUE(is.fail()) << cut;
    EXPECT_EQ(text(p), popWas) << cut;
  }
  std::istringstream is(popText);
  pop.readFrom(is);
  EXPECT_EQ(text(pop), popText);
}

TEST(RealInit, ResizesDrawsInOrderAndInvalidates)
{
  Replay replay(17);
  vyUniformGenerator<double> gen(-2, 2);
  vyInitFixedLength<Genome> init(4, gen);
  // Starts longer than the initialiser's 4 genes and with a fitness, so that both the shrinking
  // and the invalidation can be seen.
  Genome g(7, 9.0);
  g.fitness(1.0);
  init(g);
  ASSERT_EQ(g.size(), 4u);
  // Each gene is the minimum -2 plus a draw over the width 4, taken in gene order; a draw of 1
  // gives -1.
  for (unsigned i = 0; i < 4; ++i)
    EXPECT_EQ(g[i], -2 + replay.ref.uniform(4.0)) << "gene " << i;
  EXPECT_TRUE(g.invalid());
  replay.expectInStep();
}

TEST(UniformMutation, HomogeneousMovesEveryGeneWithinEpsilon)
{
  Replay replay(5);
  vyUniformMutation<Genome> mutate(0.1, 1.0);
  EXPECT_EQ(mutate.className(), "vyUniformMutation");
  Genome g(5, 1.0);
  EXPECT_TRUE(mutate(g));
  for (unsigned i = 0; i < 5; ++i)
  {
    // The flip is drawn even when the probability is 1, so it must be replayed although its result
    // is known.
    replay.ref.flip(1.0);
    // The terms are grouped to give the same rounding as the operator, since the comparison is
    // exact. A draw of 0.25 gives 0.2 * 0.25 - 0.1 + 1 = 0.95.
    const double expected = ((2 * 0.1) * replay.ref.uniform() - 0.1) + 1.0;
    EXPECT_EQ(g[i], expected) << "gene " << i;
    EXPECT_GE(g[i], 0.9);
    EXPECT_LT(g[i], 1.1);
  }
  replay.expectInStep();
}

TEST(UniformMutation, ZeroProbabilityFlipsOncePerGeneAndChangesNothing)
{
  Replay replay(6);
  vyUniformMutation<Genome> mutate(0.1, 0.0);
  Genome g(4, 3.0);
  EXPECT_FALSE(mutate(g));
  EXPECT_EQ(std::vector<double>(g.begin(), g.end()), std::vector<double>(4, 3.0));
  // A gene that is not changed costs its flip but no uniform draw.
  for (int i = 0; i < 4; ++i)
    replay.ref.flip(0.0);
  replay.expectInStep();
}

TEST(UniformMutation, PerGeneStaysInsideTheBounds)
{
  Replay replay(8);
  vyRealVectorBounds bounds(2, 0.0, 1.0);
  // Epsilons and probabilities are given per gene: gene 0 changes for certain, gene 1 never does.
  vyUniformMutation<Genome> mutate(bounds, {0.5, 0.5}, {1.0, 0.0});
  Genome g(2, 0.9);
  EXPECT_TRUE(mutate(g));
  replay.ref.flip(1.0);
  // Window [0.4, 1.4] cut to [0.4, 1].
  EXPECT_EQ(g[0], 0.4 + (1.0 - 0.4) * replay.ref.uniform());
  EXPECT_EQ(g[1], 0.9);
  // Gene 1 uses only its flip. It has to follow the uniform draw made inside the check of gene 0,
  // because the operator finishes one gene before starting the next.
  replay.ref.flip(0.0);
  replay.expectInStep();
}

TEST(UniformMutation, PerGeneRefusesAnotherSizeBeforeAnyDraw)
{
  Replay replay(9);
  vyRealVectorBounds bounds(3, 0.0, 1.0);
  vyUniformMutation<Genome> mutate(bounds, {0.1, 0.1, 0.1}, {1, 1, 1});
  Genome g(2, 0.5);
  expectThrowText<std::runtime_error>([&] { mutate(g); }, "Invalid size of indi in vyUniformMutation");
  EXPECT_EQ(std::vector<double>(g.begin(), g.end()), std::vector<double>(2, 0.5));
  replay.expectInStep();

  // Bounds grown after construction (a flight sharing them grows them to its
  // particles) have more coordinates than the mutation has epsilons.
  bounds.adjust_size(4);
  Genome four(4, 0.5);
  // Four genes now match the four coordinates, so a check against the bounds alone would pass; the
  // three epsilons are what makes the size wrong.
  expectThrowText<std::runtime_error>([&] { mutate(four); }, "Invalid size of indi in vyUniformMutation");
  EXPECT_EQ(std::vector<double>(four.begin(), four.end()), std::vector<double>(4, 0.5));
  replay.expectInStep();
}

TEST(RealOperators, ConstructorsRefuseBadParameters)
{
  vyRealVectorBounds bounds(2, 0.0, 1.0);
  expectThrowText<std::invalid_argument>([] { vyUniformMutation<Genome>(-0.1, 0.5); },
                                         "vyUniformMutation: epsilon must be >= 0, while a value of -0.100000 was detected");
  expectThrowText<std::invalid_argument>([] { vyUniformMutation<Genome>(0.1, 1.5); },
                                         "vyUniformMutation: p_change must be in [0, 1], while a value of 1.500000 was detected");
  expectThrowText<std::invalid_argument>([&] { vyUniformMutation<Genome>(bounds, {0.1}, {0.5, 0.5}); },
                                         "vyUniformMutation: 1 epsilons and 2 probabilities for 2 coordinates");
  expectThrowText<std::invalid_argument>([] { vySegmentCrossover<Genome>(-1.0); },
                                         "vySegmentCrossover: alpha must be >= 0, while a value of -1.000000 was detected");
  // Infinite values would make the genes NaN.
  const double inf = std::numeric_limits<double>::infinity();
  expectThrowText<std::invalid_argument>([&] { vySegmentCrossover<Genome> xover(inf); },
                                         "vySegmentCrossover: alpha must be finite, while a value of inf was detected");
  expectThrowText<std::invalid_argument>([&] { vyUniformMutation<Genome>(inf, 0.5); },
                                         "vyUniformMutation: epsilon must be finite, while a value of inf was detected");
  expectThrowText<std::invalid_argument>([&] { vyUniformMutation<Genome>(bounds, {0.1, inf}, {0.5, 0.5}); },
                                         "vyUniformMutation: epsilon must be finite, while a value of inf was detected");
}

// The children of a segment crossover with factor f.
void expectBlend(const Genome& a0, const Genome& b0, const Genome& a, const Genome& b, double f)
{
  // With f = 1 the children equal their own parents, with f = 0 they are swapped. For parent genes
  // 0 and 2 and f = 0.25 the children get 1.5 and 0.5. The terms keep the operator's order so that
  // rounding agrees exactly.
  for (unsigned i = 0; i < a0.size(); ++i)
  {
    EXPECT_EQ(a[i], b0[i] * (1 - f) + a0[i] * f) << "gene " << i;
    EXPECT_EQ(b[i], b0[i] * f + (1 - f) * a0[i]) << "gene " << i;
  }
}

Genome genome(std::vector<double> genes)
{
  Genome g;
  g.assign(genes.begin(), genes.end());
  return g;
}

TEST(SegmentCrossover, AlphaZeroStaysBetweenTheParentsWithOneFactor)
{
  Replay replay(11);
  vySegmentCrossover<Genome> cross(0.0);
  EXPECT_EQ(cross.className(), "vySegmentCrossover");
  const Genome a0 = genome({0, 1, -3}), b0 = genome({2, 1, 5});
  // The operator overwrites both parents with the children, so the originals are kept for the
  // comparison.
  Genome a = a0, b = b0;
  EXPECT_TRUE(cross(a, b));
  // One factor is drawn for the whole genome, not one per gene.
  const double f = replay.ref.uniform(1.0);
  expectBlend(a0, b0, a, b, f);
  for (unsigned i = 0; i < 3; ++i)
  {
    EXPECT_GE(a[i], std::min(a0[i], b0[i]));
    EXPECT_LE(a[i], std::max(a0[i], b0[i]));
  }
  replay.expectInStep();
}

TEST(SegmentCrossover, AlphaWidensTheFactorAndBoundsNarrowIt)
{
  {
    Replay replay(12);
    vySegmentCrossover<Genome> cross(0.5);
    const Genome a0 = genome({0, 0}), b0 = genome({1, 2});
    Genome a = a0, b = b0;
    cross(a, b);
    // Alpha 0.5 widens the range of the factor from [0, 1] to [-0.5, 1.5], a width of 2. A draw of
    // 0.25 gives f = 0, a plain swap.
    expectBlend(a0, b0, a, b, -0.5 + (1.5 + 0.5) * replay.ref.uniform());
    replay.expectInStep();
  }
  {
    // Gene 0 spans the whole interval [0, 1]: f cannot leave [0, 1].
    Replay replay(13);
    vyRealVectorBounds bounds(2, 0.0, 1.0);
    vySegmentCrossover<Genome> cross(bounds, 0.5);
    // Gene 1 is equal in both parents, so it does not move with f and sets no limit; gene 0 alone
    // narrows the factor.
    const Genome a0 = genome({0, 0.5}), b0 = genome({1, 0.5});
    Genome a = a0, b = b0;
    cross(a, b);
    expectBlend(a0, b0, a, b, 0.0 + (1.0 - 0.0) * replay.ref.uniform());
    replay.expectInStep();
  }
}

TEST(SegmentCrossover, ParentsOfDifferentSizesAreRefusedUnchanged)
{
  Replay replay(14);
  vySegmentCrossover<Genome> cross(0.0);
  Genome a = genome({1, 2}), b = genome({3});
  // The sizes appear in the order of the arguments. The check comes before the draw, so the
  // generator is still in step afterwards.
  expectThrowText<std::runtime_error>([&] { cross(a, b); }, "Parents of different sizes (2 and 1) in vySegmentCrossover");
  EXPECT_EQ(a.size(), 2u);
  EXPECT_EQ(b[0], 3);
  replay.expectInStep();
}

TEST(RealInterval, QueriesEndsAndText)
{
  vyRealInterval unit(0, 1);
  EXPECT_TRUE(unit.isBounded() && unit.isMinBounded() && unit.isMaxBounded());
  EXPECT_FALSE(unit.hasNoBoundAtAll());
  // Both ends belong to the interval.
  EXPECT_TRUE(unit.isInBounds(0));
  EXPECT_TRUE(unit.isInBounds(1));
  EXPECT_FALSE(unit.isInBounds(1.0000001));
  EXPECT_FALSE(unit.isInBounds(-1e-12));
  double x = 3;
  unit.truncate(x);
  EXPECT_EQ(x, 1);
  x = -3;
  unit.truncate(x);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(text(vyRealInterval(-2, 2)), "[-2,2]");
  std::istringstream is("[0,1]");
  expectThrowText<std::runtime_error>([&] { unit.readFrom(is); }, "Should not use vyRealInterval::readFrom");
  // dup returns a new object that the caller owns, hence the unique_ptr.
  std::unique_ptr<vyRealBounds> copy(unit.dup());
  EXPECT_EQ(copy->minimum(), 0);
  EXPECT_EQ(copy->maximum(), 1);
  EXPECT_EQ(copy->range(), 1);
}

TEST(RealInterval, FoldsByReflection)
{
  struct Fold
  {
    double in;
    double out;
  };
  // Reflection at both ends repeats with a period of twice the width, here 4. For example -4.5
  // becomes -0.5 after adding one period and 0.5 after reflection at 0, while 3.5 becomes 4 - 3.5
  // = 0.5.
  const Fold cases[] = {
    {3.5, 0.5},   // reflected at 2
    {5.5, 1.5},   // one period of 4 removed
    {-0.5, 0.5},  // reflected at 0
    {-4.5, 0.5},  // one period added, then reflected
    {1.25, 1.25}, // inside: untouched
    {2.0, 2.0},   // the end itself
  };
  vyRealInterval interval(0, 2);
  for (const Fold& c : cases)
  {
    double x = c.in;
    interval.foldsInBounds(x);
    EXPECT_DOUBLE_EQ(x, c.out) << "folding " << c.in;
  }
}

TEST(RealInterval, FarValuesAreReplacedByOneDraw)
{
  Replay replay(21);
  vyRealInterval interval(0, 2);
  // So far out, folding gives way to a fresh value from the interval, which also settles infinity,
  // where no number of periods would help. Each value costs exactly one draw.
  for (double far : {2e9, -1e300, std::numeric_limits<double>::infinity()})
  {
    double x = far;
    interval.foldsInBounds(x);
    EXPECT_EQ(x, 0 + 2 * replay.ref.uniform()) << "folding " << far;
  }
  replay.expectInStep();
}

TEST(RealBounds, EmptyReversedAndNaNRangesAreRefused)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  expectThrowText<std::logic_error>([] { vyRealVectorBounds(3, 1, 1); }, "Void range in vyRealVectorBounds");
  expectThrowText<std::logic_error>([] { vyRealVectorBounds(3, 2, -2); }, "Void range in vyRealVectorBounds");
  // Comparisons with NaN are false, so it gets past the vector's own range check and is refused by
  // the interval instead, as the class name in the message shows.
  expectThrowText<std::logic_error>([&] { vyRealVectorBounds(3, nan, 1); }, "Void range in vyRealBounds");
  expectThrowText<std::logic_error>([] { vyRealInterval(1, 1); }, "Void range in vyRealBounds");
  expectThrowText<std::logic_error>([&] { vyRealInterval(0, nan); }, "Void range in vyRealBounds");
}

// A width that overflows to infinity would make every draw NaN or infinite.
TEST(RealBounds, InfiniteWidthsAreRefused)
{
  const double inf = std::numeric_limits<double>::infinity();
  // The vector's bounds are one interval, which refuses it.
  expectThrowText<std::logic_error>([] { vyRealVectorBounds(2, -1e308, 1e308); },
                                    "Infinite range in vyRealBounds: the width of [-1e+308, 1e+308] is not a finite number");
  expectThrowText<std::logic_error>([&] { vyRealVectorBounds(2, -inf, inf); },
                                    "Infinite range in vyRealBounds: the width of [-inf, inf] is not a finite number");
  expectThrowText<std::logic_error>([] { vyRealInterval(-1e308, 1e308); },
                                    "Infinite range in vyRealBounds: the width of [-1e+308, 1e+308] is not a finite number");
  expectThrowText<std::logic_error>([&] { vyRealInterval(0, inf); },
                                    "Infinite range in vyRealBounds: the width of [0, inf] is not a finite number");
  // The widest finite width is still a range.
  EXPECT_EQ(vyRealInterval(-8e307, 8e307).range(), 16e307);
}

TEST(RealVectorBounds, SharedIntervalTextAndWholeVectorOperations)
{
  vyRealVectorBounds bounds(2, -2, 2);
  EXPECT_EQ(text(bounds), "[-2,2];[-2,2];");
  ASSERT_EQ(bounds.size(), 2u);
  // operator[] returns a pointer, so this compares identity and not just equal ends.
  EXPECT_EQ(bounds[0], bounds[1]) << "one interval stands for both coordinates";
  EXPECT_TRUE(bounds.isBounded());
  EXPECT_FALSE(bounds.hasNoBoundAtAll());
  EXPECT_EQ(bounds.averageRange(), 4);
  EXPECT_TRUE(bounds.isInBounds(std::vector<double>{2, -2}));
  EXPECT_FALSE(bounds.isInBounds(std::vector<double>{0, 3}));
  // Three values meet two coordinates: 5 is cut to 2, -7 to -2, and 99 has no bound to apply. The
  // opposite mismatch, a vector shorter than the bounds, throws.
  std::vector<double> v{5, -7, 99};
  bounds.truncate(v);
  EXPECT_EQ(v, (std::vector<double>{2, -2, 99})) << "only the bounded coordinates change";
  v = {3, -3};
  bounds.foldsInBounds(v);
  // 3 lies one above the end 2 and is reflected to 1; -3 is reflected at -2 to -1.
  EXPECT_EQ(v, (std::vector<double>{1, -1}));
  std::vector<double> shortOne{1};
  EXPECT_THROW(bounds.truncate(shortOne), std::out_of_range);
  std::istringstream is("x");
  expectThrowText<std::runtime_error>([&] { bounds.readFrom(is); }, "Should not use vyRealVectorBounds::readFrom");
}

TEST(RealVectorBounds, QueriesPastTheLastCoordinateThrow)
{
  vyRealVectorBounds bounds(2, 0, 1);
  // With two coordinates the valid indices are 0 and 1, so 2 is the first one refused.
  expectThrowText<std::out_of_range>([&] { bounds.minimum(2); },
                                     "coordinate 2 of bounds with 2 coordinates in vyRealBaseVectorBounds");
  EXPECT_THROW(bounds.isMinBounded(7), std::out_of_range);
  EXPECT_THROW(bounds.uniform(2, vy::rng), std::out_of_range);
}

TEST(RealVectorBounds, AdjustSizeRepeatsTheLastCoordinate)
{
  vyRealVectorBounds bounds(2, 0, 1);
  vyRealBounds* const only = bounds[0];
  // Asking for the current size or less changes nothing.
  bounds.adjust_size(2);
  bounds.adjust_size(1);
  EXPECT_EQ(bounds.size(), 2u) << "never shrinks";
  bounds.adjust_size(5);
  ASSERT_EQ(bounds.size(), 5u);
  // The added coordinates point to the same interval as before; no new one is created.
  for (unsigned i = 0; i < 5; ++i)
    EXPECT_EQ(bounds[i], only);
  EXPECT_EQ(text(bounds), "[0,1];[0,1];[0,1];[0,1];[0,1];");

  vyRealVectorBounds none(0, 0, 1);
  // Growing from zero to zero is allowed, but growing to one needs a last coordinate to repeat and
  // there is none.
  none.adjust_size(0);
  expectThrowText<std::logic_error>([&] { none.adjust_size(1); },
                                    "adjust_size of a vyRealVectorBounds without coordinates");
}

TEST(RealVectorBounds, CopiesOwnTheirIntervals)
{
  // Held by pointer so that the original can be destroyed while its copies live on.
  std::unique_ptr<vyRealVectorBounds> original(new vyRealVectorBounds(3, -1, 4));
  vyRealVectorBounds copy(*original);
  // A copy gets its own interval, yet keeps the sharing inside: its coordinates still point to a
  // single object.
  EXPECT_NE(copy[0], (*original)[0]);
  EXPECT_EQ(copy[0], copy[2]);
  // Starts with an interval of its own, which the assignment has to replace with a copy of the
  // original's.
  vyRealVectorBounds assigned(1, 0, 1);
  assigned = *original;
  original.reset();
  // Both still answer like the original after it is gone (ASan checks the reads).
  for (vyRealVectorBounds* b : {&copy, &assigned})
  {
    ASSERT_EQ(b->size(), 3u);
    for (unsigned i = 0; i < 3; ++i)
    {
      EXPECT_EQ(b->minimum(i), -1);
      EXPECT_EQ(b->maximum(i), 4);
      EXPECT_EQ(b->range(i), 5);
    }
    // Growing after the original is gone repeats the copy's own last interval, so coordinate 3 has
    // the maximum 4 as well.
    b->adjust_size(4);
    EXPECT_EQ(b->maximum(3), 4);
  }
  // Self-assignment must not release the interval it is about to copy from.
  assigned = assigned;
  EXPECT_EQ(assigned.minimum(0), -1);
}

TEST(RealVectorBounds, NoBoundsBoundsNothingAtAnyIndex)
{
  const vyRealBaseVectorBounds& none = vyDummyVectorNoBounds;
  // The large index shows that no coordinate count is checked here; any index gets the same
  // answer.
  for (unsigned i : {0u, 1u, 1000000u})
  {
    EXPECT_FALSE(none.isMinBounded(i));
    EXPECT_FALSE(none.isMaxBounded(i));
    EXPECT_FALSE(none.isBounded(i));
    EXPECT_TRUE(none.hasNoBoundAtAll(i));
    EXPECT_TRUE(none.isInBounds(i, 1e300));
    double x = 7;
    none.truncate(i, x);
    none.foldsInBounds(i, x);
    EXPECT_EQ(x, 7);
  }
  // Without a bound there is no end, width or finite range to draw from, so these calls throw
  // instead of returning a number.
  EXPECT_THROW(none.minimum(0), std::logic_error);
  EXPECT_THROW(none.maximum(0), std::logic_error);
  EXPECT_THROW(none.range(0), std::logic_error);
  EXPECT_THROW(none.uniform(0, vy::rng), std::logic_error);
  EXPECT_EQ(text(vyDummyVectorNoBounds), "");
}

} // namespace
