#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "evolution.h"

namespace
{
typedef vyVector<double, double> Real;
typedef vyVector<vyScalarFitness<double, std::greater<double> >, double> MinReal;
typedef vyVector<int, unsigned> Route;

// Gives each individual it sees the next fitness of a list and logs calls.
template <class Indi>
struct ListInit : vyInit<Indi>
{
  explicit ListInit(std::vector<double> f) : fits(f) {}
  void operator()(Indi& indi)
  {
    // at() throws once the list is used up, so an unexpected extra call shows up as an exception.
    indi.fitness(fits.at(calls));
    // Replaces the genome with one gene holding the call number, counted from 0; this has to come
    // before the counter moves on.
    indi.assign(1, static_cast<double>(calls));
    ++calls;
  }
  std::vector<double> fits;
  unsigned calls = 0;
};

template <class Indi>
std::vector<double> fitnesses(const vyPop<Indi>& pop)
{
  std::vector<double> out;
  for (const Indi& i : pop)
    out.push_back(i.fitness());
  return out;
}

// Same for a view, in the order of its pointers and not of the population.
template <class Indi>
std::vector<double> fitnesses(const std::vector<const Indi*>& view)
{
  std::vector<double> out;
  for (const Indi* i : view)
    out.push_back(i->fitness());
  return out;
}

template <class T>
std::string text(const T& o)
{
  std::ostringstream os;
  os << o;
  return os.str();
}
}

TEST(CorePop, ConstructAndAppendCallInitOnNewOnesOnly)
{
  ListInit<Real> init({5, 6, 7, 8, 9});
  vyPop<Real> pop(2, init);
  EXPECT_EQ(2u, init.calls);
  EXPECT_EQ((std::vector<double>{5, 6}), fitnesses(pop));

  // Appending to the present size is a no-op: no member is added and the initialiser is not
  // called.
  pop.append(2, init);
  EXPECT_EQ(2u, init.calls);

  // The 50 differs from what the initialiser gave, so it would be lost if append touched existing
  // members.
  pop[0].fitness(50);
  pop.append(4, init);
  EXPECT_EQ(4u, init.calls);
  EXPECT_EQ((std::vector<double>{50, 6, 7, 8}), fitnesses(pop));
  EXPECT_EQ(3.0, pop[3][0]);
}

TEST(CorePop, AppendToSmallerSizeThrowsAndChangesNothing)
{
  ListInit<Real> init({1, 2, 3});
  vyPop<Real> pop(3, init);
  try
  {
    pop.append(2, init);
    FAIL() << "no exception";
  }
  catch (const std::runtime_error& e)
  {
    EXPECT_STREQ("New size smaller than old size in pop.append", e.what());
  }
  EXPECT_EQ((std::vector<double>{1, 2, 3}), fitnesses(pop));
  EXPECT_EQ(3u, init.calls);
}

TEST(CorePop, SortBestFirstFollowsTheFitnessOrder)
{
  // Both populations get the same fitness list. The best is 3 for the plain type and 1 for the
  // minimising one.
  ListInit<Real> maxInit({3, 1, 2});
  vyPop<Real> maxPop(3, maxInit);
  ListInit<MinReal> minInit({3, 1, 2});
  vyPop<MinReal> minPop(3, minInit);

  std::vector<const Real*> maxView;
  maxPop.sort(maxView);
  EXPECT_EQ((std::vector<double>{3, 2, 1}), fitnesses(maxView));
  // The view does not move the members.
  EXPECT_EQ((std::vector<double>{3, 1, 2}), fitnesses(maxPop));
  // The view holds addresses of the members themselves, so sorting the population in place later
  // changes what those addresses contain.
  EXPECT_EQ(&maxPop[0], maxView[0]);

  // Starting with seven nulls shows that sort replaces the view's old contents and size.
  std::vector<const MinReal*> minView(7, nullptr);
  minPop.sort(minView);
  EXPECT_EQ((std::vector<double>{1, 2, 3}), fitnesses(minView));

  maxPop.sort();
  EXPECT_EQ((std::vector<double>{3, 2, 1}), fitnesses(maxPop));
  minPop.sort();
  EXPECT_EQ((std::vector<double>{1, 2, 3}), fitnesses(minPop));
  // Genes travel with their individual.
  EXPECT_EQ(1.0, minPop[0][0]);
}

TEST(CorePop, NthElement)
{
  ListInit<Real> init({4, 9, 1, 7, 3, 9, 0});
  vyPop<Real> pop(7, init);
  // Best first, with 9 twice: either of the two may land in place 0 or 1, so fitness values are
  // compared and not addresses.
  std::vector<double> sorted{9, 9, 7, 4, 3, 1, 0};
  for (int n = 0; n < 7; ++n)
  {
    SCOPED_TRACE(n);
    std::vector<const Real*> view;
    pop.nth_element(n, view);
    ASSERT_EQ(7u, view.size());
    EXPECT_EQ(sorted[n], view[n]->fitness());
    // Only a partition around place n is checked: nothing before it is worse and nothing after it
    // is better. The order inside each side is left open.
    for (int i = 0; i < n; ++i)
      EXPECT_GE(view[i]->fitness(), view[n]->fitness());
    for (int i = n + 1; i < 7; ++i)
      EXPECT_LE(view[i]->fitness(), view[n]->fitness());
  }
  std::vector<const Real*> view;
  // With seven members the valid places are 0 to 6, so the size itself is already out of range; an
  // empty population has no valid place at all.
  EXPECT_THROW(pop.nth_element(7, view), std::out_of_range);
  EXPECT_THROW(pop.nth_element(-1, view), std::out_of_range);
  vyPop<Real> empty;
  EXPECT_THROW(empty.nth_element(0, view), std::out_of_range);
}

TEST(CorePop, OrderingWithAnInvalidMemberThrows)
{
  ListInit<Real> init({1, 2, 3});
  vyPop<Real> pop(3, init);
  // One invalid member is enough, because ordering has to compare it with another and that
  // comparison throws.
  pop[1].invalidate();
  std::vector<const Real*> view;
  std::ostringstream os;
  EXPECT_THROW(pop.sort(), std::runtime_error);
  EXPECT_THROW(pop.sort(view), std::runtime_error);
  EXPECT_THROW(pop.nth_element(0, view), std::runtime_error);
  EXPECT_THROW(pop.sortedPrintOn(os), std::runtime_error);
}

TEST(CorePop, InvalidateSwapAndName)
{
  ListInit<Real> init({1, 2, 3});
  vyPop<Real> a(3, init), b;
  b.swap(a);
  EXPECT_TRUE(a.empty());
  ASSERT_EQ(3u, b.size());
  b.invalidate();
  for (const Real& r : b)
    EXPECT_TRUE(r.invalid());
  EXPECT_EQ("vyPop", b.className());
  // Copying reads no fitness, so it works although all three members are invalid here.
  vyPop<Real> c(b);
  EXPECT_EQ(3u, c.size());
}

TEST(CorePop, TextForms)
{
  vyPop<Route> empty;
  EXPECT_EQ("0\n", text(empty));

  ListInit<Route> init({0, 0, 0});
  vyPop<Route> pop(3, init);
  // Two genes of value 7. Assigning a fresh genome also brings its invalid state, so the fitness
  // is set afterwards.
  pop[0] = Route(2, 7);
  pop[0].fitness(-5);
  pop[1] = Route(1, 3);
  pop[1].fitness(-1);
  pop[2] = Route(0);
  // The count has its own line. Each member then gives its fitness with a trailing blank, one more
  // blank, the gene count and the genes, as in "-5", two blanks, "2 7 7 ".
  EXPECT_EQ("3\n-5  2 7 7 \n-1  1 3 \nINVALID  0 \n", text(pop));

  // Sorted output compares members, so the last one needs a fitness first. Larger is better here,
  // giving -1, -5, -9.
  pop[2].fitness(-9);
  std::ostringstream sorted;
  pop.sortedPrintOn(sorted);
  EXPECT_EQ("3\n-1  1 3 \n-5  2 7 7 \n-9  0 \n", sorted.str());
  EXPECT_EQ(-5, pop[0].fitness()); // not reordered
}

TEST(CorePop, ReadBack)
{
  ListInit<Real> init({1.5, 2.5, 3.5});
  vyPop<Real> pop(3, init);
  pop[2].invalidate();
  vyPop<Real> copy;
  std::stringstream ss;
  ss << pop;
  ss >> copy;
  ASSERT_FALSE(ss.fail());
  ASSERT_EQ(3u, copy.size());
  EXPECT_EQ(1.5, copy[0].fitness());
  EXPECT_EQ(2.5, copy[1].fitness());
  EXPECT_TRUE(copy[2].invalid());
  // Genes are written and read back even when the fitness is invalid; 2 is the third call's
  // number.
  EXPECT_EQ(2.0, copy[2][0]);

  // A smaller count keeps the first slots, which then read their new text.
  std::istringstream two("2\n8  1 4 \n9  0 \n");
  // The first member reads fitness 8 and one gene, 4; the second reads fitness 9 and no genes,
  // dropping the one it had.
  two >> copy;
  ASSERT_EQ(2u, copy.size());
  EXPECT_EQ(8.0, copy[0].fitness());
  EXPECT_EQ((std::vector<double>{4}), static_cast<std::vector<double>&>(copy[0]));
  EXPECT_TRUE(copy[1].empty());

  std::istringstream zero("0\n");
  zero >> copy;
  EXPECT_TRUE(copy.empty());
}

TEST(CorePop, BadCountFailsAndLeavesThePopulation)
{
  // Empty text, a non-number, negative counts and counts that are too large. The text ends after
  // the number, so an accepted count would fail the stream too; the unchanged members show that it
  // was refused before resizing.
  const char* inputs[] = {"", "abc", "-1", "-5000000000", "99999999999999", "18446744073709551615",
                          "16777217", "1048577"};
  for (const char* in : inputs)
  {
    SCOPED_TRACE(in);
    ListInit<Real> init({1, 2});
    vyPop<Real> pop(2, init);
    std::istringstream is(in);
    is >> pop;
    EXPECT_TRUE(is.fail());
    EXPECT_EQ((std::vector<double>{1, 2}), fitnesses(pop));
  }
}

TEST(CorePop, TruncatedTextLeavesThePopulationAndFailsTheStream)
{
  ListInit<Real> init({1, 2});
  vyPop<Real> pop(2, init);
  std::istringstream is("3\n1  1 2 \n");
  is >> pop;
  EXPECT_TRUE(is.fail());
  EXPECT_EQ((std::vector<double>{1, 2}), fitnesses(pop));
}

TEST(CoreVector, TextForm)
{
  Route r(3);
  r[0] = 0;
  r[1] = 2;
  r[2] = 1;
  EXPECT_EQ("INVALID  3 0 2 1 ", text(r));
  r.fitness(-1234);
  EXPECT_EQ("-1234  3 0 2 1 ", text(r));
  Route none;
  none.fitness(5);
  EXPECT_EQ("5  0 ", text(none));
  Real x(1, 1.0 / 3.0);
  x.fitness(2.0 / 3.0);
  EXPECT_EQ("0.6666666666666666  1 0.3333333333333333 ", text(x));
  EXPECT_EQ("VY", x.className());
}

TEST(CoreVector, ReadBack)
{
  Route r(3, 9);
  r.fitness(-1234);
  // The targets start with other sizes, so reading must shrink them: five genes to three, and two
  // to none.
  Route back(5, 1), empty(2, 2);
  std::stringstream ss;
  Route none;
  none.fitness(5);
  ss << r << none;
  ss >> back >> empty;
  ASSERT_FALSE(ss.fail());
  EXPECT_EQ(-1234, back.fitness());
  EXPECT_EQ((std::vector<unsigned>{9, 9, 9}), static_cast<std::vector<unsigned>&>(back));
  EXPECT_EQ(5, empty.fitness());
  EXPECT_TRUE(empty.empty());
}

TEST(CoreVector, BadGeneCountFailsAndLeavesTheGenome)
{
  const char* inputs[] = {"7 ", "7 x", "7 -1 ", "7 99999999999 1", "7 67108865 1", "7 4194305 1",
                          "INVALID -2"};
  for (const char* in : inputs)
  {
    SCOPED_TRACE(in);
    Real g(2, 4.0);
    g.fitness(3);
    std::istringstream is(in);
    is >> g;
    // The fitness 7, or the word INVALID, reads well before the bad count, yet g keeps 3 and stays
    // valid: the new fitness is taken only once the count is accepted.
    EXPECT_TRUE(is.fail());
    EXPECT_FALSE(g.invalid());
    EXPECT_EQ(3.0, g.fitness());
    EXPECT_EQ((std::vector<double>{4, 4}), static_cast<std::vector<double>&>(g));
  }
}

TEST(CoreVector, BadGeneLeavesTheGenomeAndFailsTheStream)
{
  Real g(3, 4.0);
  std::istringstream is("1 3 5 x 6");
  is >> g;
  EXPECT_TRUE(is.fail());
  EXPECT_TRUE(g.invalid());
  EXPECT_EQ((std::vector<double>{4, 4, 4}), static_cast<std::vector<double>&>(g));
}

TEST(CoreVector, OrderIgnoresGenes)
{
  Route a(1, 9), b(3, 0);
  a.fitness(1);
  b.fitness(2);
  EXPECT_TRUE(a < b);
  EXPECT_FALSE(b < a);
  Route c(b);
  EXPECT_EQ(2, c.fitness());
  EXPECT_EQ(3u, c.size());
  // Assignment replaces both parts: fitness goes from 2 to 1 and the genome from three genes to
  // one.
  c = a;
  EXPECT_EQ(1, c.fitness());
  EXPECT_EQ(1u, c.size());
}
