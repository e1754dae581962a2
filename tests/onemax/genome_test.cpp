// The OneMax genome's text forms, and the run entries of every genome.
#include <sstream>

#include <gtest/gtest.h>

#include "make_onemax.h"
#include "run_entries.h"

namespace
{
template <class G>
std::string text(const G& g)
{
  std::ostringstream os;
  g.printOn(os);
  return os.str();
}

vyOneMaxMax genome(double fitness, std::vector<bool> bits)
{
  vyOneMaxMax g;
  g.fitness(fitness);
  g.bits = bits;
  return g;
}
} // namespace

TEST(OneMaxGenome, TextForms)
{
  EXPECT_EQ(text(vyOneMaxMax()), "INVALID  0 ");
  EXPECT_EQ(text(genome(2, {true, false, true})), "2  3 1 0 1 ");
  EXPECT_EQ(vyOneMaxMax().className(), "vyOneMax");

  struct Case
  {
    const char* what;
    std::string input;
    bool ok;            // the stream is good (or at its end) afterwards
    std::string result; // the genome's text afterwards, from 7  4 1 1 1 1
  };
  const std::vector<Case> cases = {
    {"round trip", "2  3 1 0 1 ", true, "2  3 1 0 1 "},
    {"invalid", "INVALID  2 0 1", true, "INVALID  2 0 1 "},
    {"shorter", "5 2 0 0", true, "5  2 0 0 "},
    {"longer", "5 6 0 0 0 0 0 1", true, "5  6 0 0 0 0 0 1 "},
    // A bad count leaves the genome unchanged, fitness included.
    {"negative count", "5 -1 1", false, "7  4 1 1 1 1 "},
    {"huge count", "5 99999999999 1", false, "7  4 1 1 1 1 "},
    {"count not a number", "5 x 1", false, "7  4 1 1 1 1 "},
    // A bit that does not read, or text that ends early, fails the stream
    // and leaves the whole genome as it was.
    {"bad bit", "5 4 0 2 0 0", false, "7  4 1 1 1 1 "},
    {"missing bits", "5 4 0", false, "7  4 1 1 1 1 "},
    {"head only", "5", false, "7  4 1 1 1 1 "},
    {"invalid, missing bits", "INVALID 3 0", false, "7  4 1 1 1 1 "},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    vyOneMaxMax g = genome(7, {true, true, true, true});
    std::istringstream is(c.input);
    g.readFrom(is);
    EXPECT_EQ(!is.fail(), c.ok);
    EXPECT_EQ(text(g), c.result);
  }

  // Every cut of a genome's text before its last bit fails and leaves the
  // genome that reads it unchanged.
  {
    const std::string full = text(genome(3, {false, true, true, false}));
    for (std::size_t cut = 0; cut + 2 < full.size(); ++cut)
    {
      vyOneMaxMax g = genome(7, {true});
      std::istringstream is(full.substr(0, cut));
      g.readFrom(is);
      EXPECT_TRUE(is.fail()) << cut;
      EXPECT_EQ(text(g), "7  1 1 ") << cut;
    }
  }

  // Bits are written as bools, so a stream set to boolalpha reads back what
  // it wrote.
  {
    std::stringstream ss;
    ss << std::boolalpha;
    genome(2, {true, false}).printOn(ss);
    EXPECT_EQ(ss.str(), "2  2 true false ");
    vyOneMaxMax back;
    back.readFrom(ss);
    EXPECT_FALSE(ss.fail());
    EXPECT_EQ(back.bits, std::vector<bool>({true, false}));
  }

  // The copy carries fitness, validity and bits.
  const vyOneMaxMax g = genome(3, {false, true});
  const vyOneMaxMax copy(g);
  EXPECT_EQ(text(copy), text(g));
  vyOneMaxMin m;
  std::istringstream is("1.5 2 1 1");
  m.readFrom(is);
  EXPECT_EQ(double(m.fitness()), 1.5);
}

namespace
{
// Records that it ran and marks the population.
template <class Indi>
class MarkAlgo : public vyAlgo<Indi>
{
public:
  void operator()(vyPop<Indi>& pop) override
  {
    ++calls;
    pop.resize(pop.size() + 1);
  }
  int calls = 0;
};

template <class Indi>
void expectRunPassesThrough()
{
  MarkAlgo<Indi> algo;
  vyPop<Indi> pop;
  run_ea(algo, pop);
  EXPECT_EQ(algo.calls, 1) << typeid(Indi).name();
  EXPECT_EQ(pop.size(), 1u);
}
} // namespace

TEST(RunEntries, EveryGenomeRunsItsAlgorithmOnce)
{
  expectRunPassesThrough<vyOneMaxMax>();
  expectRunPassesThrough<vyOneMaxMin>();
  expectRunPassesThrough<vyEsSimple<double> >();
  expectRunPassesThrough<vyEsSimple<vyMinimizingFitness> >();
  expectRunPassesThrough<vyEsStdev<double> >();
  expectRunPassesThrough<vyEsStdev<vyMinimizingFitness> >();
  expectRunPassesThrough<vyEsFull<double> >();
  expectRunPassesThrough<vyEsFull<vyMinimizingFitness> >();
  expectRunPassesThrough<vyBit<double> >();
  expectRunPassesThrough<vyBit<vyMinimizingFitness> >();
}

// A full strategy genome with every part set.
vyEsFull<double> sampleFull()
{
  vyEsFull<double> g;
  g.fitness(1);
  g.assign({0.5, 2});
  g.stdevs = {1, 3};
  g.correlations = {0.25};
  return g;
}

TEST(RunEntries, StandInTextForms)
{
  const std::string t = text(sampleFull());
  EXPECT_EQ(t, "1  2 0.5 2 2 1 3 1 0.25 ");
  vyEsFull<double> back;
  std::istringstream is(t);
  back.readFrom(is);
  EXPECT_EQ(text(back), t);
  vyEsSimple<double> s;
  s.stdev = 0.5;
  EXPECT_EQ(text(s), "INVALID  0 0.5 ");
  EXPECT_EQ(vyBit<double>().className(), "vyBit");
}

// Every cut of a stand-in's text, and a bad deviation count, leave the genome
// read into exactly as it was: genes, fitness and the strategy's parameters.
TEST(RunEntries, StandInFailedReadsChangeNothing)
{
  const vyEsFull<double> full = sampleFull();
  vyEsSimple<double> simple;
  simple.fitness(4);
  simple.assign({7, 8, 9});
  simple.stdev = 0.5;
  const std::string fullText = text(full), simpleText = text(simple);
  vyEsFull<double> target;
  target.fitness(9);
  target.assign({6});
  target.stdevs = {5};
  target.correlations = {4, 4};
  const std::string before = text(target);
  std::vector<std::string> damaged = {"1  2 0.5 2 2 1 x 1 0.25 ", "1  2 0.5 2 2 1 3 -1 0.25 "};
  // The last value's own digits may be cut and still read: every cut before it.
  for (std::size_t n = 0; n + 6 < fullText.size(); ++n)
    damaged.push_back(fullText.substr(0, n));
  for (const std::string& t : damaged)
  {
    std::istringstream is(t);
    target.readFrom(is);
    EXPECT_TRUE(is.fail()) << '"' << t << '"';
    EXPECT_EQ(text(target), before) << '"' << t << '"';
  }
  vyEsSimple<double> other;
  other.stdev = 2;
  const std::string otherBefore = text(other);
  for (std::size_t n = 0; n + 3 < simpleText.size(); ++n)
  {
    std::istringstream is(simpleText.substr(0, n));
    other.readFrom(is);
    EXPECT_EQ(text(other), otherBefore) << n;
  }
}
