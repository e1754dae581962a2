// The regression program's parts (node set, primitives, evaluation and
// expression text, the fitness) and the program itself run as a process.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <gtest/gtest.h>

#include "reference_eval.h"
#include "tree_fixture.h"
#include "vyBranchMutation.h"
#include "vyParseTreeDepthInit.h"
#include "vyRNG.h"
#include "vySubtreeXOver.h"

namespace
{
// Builds regression trees by hand and with the generating operators, checks their text, value and
// error against independent calculations, and then does the same for the finished program through
// its output. The in-process tests take nodes from this set by index, assemble them with gpTree()
// and evaluate them directly or through RegFitness. The process tests call run(), and the last of
// them reads the reported expression back with Expr and recomputes its error. Exact comparisons
// hold because the sample points are stepped with the same single-precision rounding throughout.
std::vector<Node> nodeSet()
{
  std::vector<Node> nodes;
  init(nodes);
  return nodes;
}

// The tree of the node-set entries given in index order (0-based into the set).
EoType gpTree(const std::vector<int>& entries)
{
  // Entries are in postfix order with the operands reversed: the root comes last and its first
  // operand's subtree stands directly before it. So {X, C6, IMINUS} is 6-X, not X-6.
  std::vector<Node> set = nodeSet(), seq;
  for (int e : entries)
    seq.push_back(set[e]);
  EoType t;
  gp_parse_tree::parse_tree<Node> fresh;
  // init() takes an iterator to the root entry itself, not one past the end, so entries must hold
  // at least one element.
  auto last = std::prev(seq.end());
  fresh.get_root().init(seq.begin(), last);
  t.swap(fresh);
  return t;
}

// apply() with a string argument builds the text; with a double and an input vector, the same
// function computes the value.
std::string expression(const EoType& t)
{
  std::string s;
  t.get_root().apply(s);
  return s;
}

// Set entries by name.
enum { X = 0, C2 = 1, C4 = 3, C6 = 5, NEG = 7, SIN = 8, COS = 9, PLUS = 10, MINUS = 11, MUL = 12, DIV = 13,
       IPLUS = 14, IMINUS = 15, IMUL = 16, IDIV = 17 };

// The error of the tree X alone, by hand.
double errorOfX()
{
  // Stands in for RegFitness's own sum, and is compared with it by exact equality. The order of
  // the additions therefore matters.
  double sum = 0.0;
  float p = -1.0f;
  for (int i = 0; i < 20; ++i)
  {
    double d = sextic_polynomial(p) - p;
    sum += d * d;
    // The step is added in double and rounded back to float each time. Computing -1 + i * 0.1
    // instead would round differently and break the exact comparison.
    p = static_cast<float>(static_cast<double>(p) + 0.1);
  }
  return sum;
}

Parameters defaults()
{
  // Static and writable, since argv needs non-const characters. An argument count of 1 leaves the
  // parameters at their defaults.
  static char name[] = "gp-regression";
  static char* argv[] = {name, nullptr};
  // Construction echoes the parameters to standard error; the capture keeps that out of the test
  // log.
  testing::internal::CaptureStderr();
  Parameters p(1, argv);
  testing::internal::GetCapturedStderr();
  return p;
}
} // namespace

// The regression trees too must give back every pool element they take.
typedef PoolBalanced<Node> GpNodes;
// A second name for the same fixture, so the fitness tests are listed as their own suite.
typedef PoolBalanced<Node> GpFitness;

TEST_F(GpNodes, TheEighteenNodeSetInOrder)
{
  std::vector<Node> set = nodeSet();
  ASSERT_EQ(set.size(), 18u);
  const char* names[] = {"X", "2", "X", "4", "X", "6", "X", "-", "sin", "cos",
                         "plus", "minus", "multiply", "divide", "+", "-", "*", "/"};
  // 0 is the variable, 4 a constant, 1 a unary function, 2 a binary one written as a call such as
  // plus(X,2), and 3 a binary one written between its operands, as in (X-X).
  const int kinds[] = {0, 4, 0, 4, 0, 4, 0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
  for (int i = 0; i < 18; ++i)
  {
    std::ostringstream os;
    os << set[i];
    EXPECT_EQ(os.str(), names[i]) << i;
    EXPECT_EQ(set[i].operation().kind, kinds[i]) << i;
    EXPECT_EQ(set[i].arity(), kinds[i] == 0 || kinds[i] == 4 ? 0 : kinds[i] == 1 ? 1 : 2) << i;
  }
  EXPECT_EQ(set[C4].operation().value, 4.0);
  Node zero;
  EXPECT_EQ(zero.operation().kind, 4);
  // A default-constructed node is the constant 0, so it is a valid leaf.
  EXPECT_EQ(zero.operation().name, "0");
}

TEST_F(GpNodes, PrimitivesAndThePolynomial)
{
  // A zero divisor gives 0 instead of infinity, while a NaN divisor is not caught by that rule and
  // passes through.
  EXPECT_EQ(_divides(1.0, 0.0), 0.0);
  EXPECT_TRUE(std::isnan(_divides(1.0, std::nan(""))));
  EXPECT_EQ(_divides(3.0, 2.0), 1.5);
  // Negating 0 must give -0, as the unary minus does; computing 0 - x would give +0.
  EXPECT_TRUE(std::signbit(_negate(0.0)));
  EXPECT_EQ(sextic_polynomial(1.0), 0.0);
  EXPECT_EQ(sextic_polynomial(2.0), 64.0 - 32.0 + 4.0);
  EXPECT_EQ(sextic_polynomial(-0.5), std::pow(0.5, 6) - 2 * std::pow(0.5, 4) + 0.25);
}

TEST_F(GpNodes, ExpressionTextAndEvaluation)
{
  struct Case
  {
    // In {X, X, IMINUS, C2, IDIV} the root is the division, the entry before it, 2, is the
    // dividend, and X-X is the divisor. That is 0, so the guarded division gives 0.
    std::vector<int> entries;  // index order
    const char* text;
    double at;                 // the value at X = 0.5
  } cases[] = {
      {{C2, X, SIN, IPLUS}, "(sin(X)+2)", std::sin(0.5) + 2},
      {{C2, X, PLUS}, "plus(X,2)", 2.5},
      {{X, NEG}, "-(X)", -0.5},
      {{X, C6, IMINUS}, "(6-X)", 5.5},
      {{C4, X, MINUS}, "minus(X,4)", -3.5},
      {{X, C2, DIV}, "divide(2,X)", 4.0},
      {{X, X, IMINUS, C2, IDIV}, "(2/(X-X))", 0.0},
      {{X, COS, X, MUL}, "multiply(X,cos(X))", 0.5 * std::cos(0.5)},
  };
  for (const Case& c : cases)
  {
    EoType t = gpTree(c.entries);
    EXPECT_EQ(expression(t), c.text);
    double v = 0;
    t.get_root().apply(v, std::vector<double>{0.5});
    EXPECT_DOUBLE_EQ(v, c.at) << c.text;
  }
  EoType x = gpTree({X});
  double none = 0;
  // With no input there is nothing for X to read, so evaluation throws.
  EXPECT_THROW(x.get_root().apply(none, std::vector<double>{}), std::invalid_argument);
}

TEST_F(GpFitness, ErrorAndRelativeSizeAndTheReport)
{
  vyValueParam<unsigned> counter(0, "Gen.");
  Parameters params = defaults();
  testing::internal::CaptureStderr();
  {
    RegFitness eval(counter, params);
    EoType x = gpTree({X});
    eval(x);
    const double expected = errorOfX();
    EXPECT_EQ(x.fitness()[0], expected);
    EXPECT_EQ(x.fitness()[1], 1.0 / 15.0);
    std::ostringstream text;
    x.printOn(text);
    // Both objectives in full (each the shortest text that reads back to it),
    // the VY blank, then the tree: one node, X.
    EXPECT_EQ(text.str(), "6.870503860778058 0.06666666666666667   1 X ")
        << "the Pareto fitness inside the genome's text";
    EoType worse = gpTree({C6});
    eval(worse);
    EXPECT_EQ(eval.bestExpression(), "X");
    EXPECT_EQ(eval.bestError(), expected);
  }
  std::string report = testing::internal::GetCapturedStderr();
  std::ostringstream want;
  want << "Best Fitness= " << errorOfX() << "\nX\n";
  EXPECT_EQ(report, want.str());

  testing::internal::CaptureStderr();
  {
    RegFitness none(counter, params);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Best Fitness= 1000\nnot found\n");
}

// Trees from the program's own initialiser and operators: the fitness is the
// hand-written evaluators' error, to the bit.
TEST_F(GpFitness, AgreesWithTheHandWrittenEvaluatorOnGeneratedTrees)
{
  vy::rng.reseed(9);
  vyValueParam<unsigned> counter(0, "Gen.");
  Parameters params = defaults();
  testing::internal::CaptureStderr();
  {
    RegFitness eval(counter, params);
    vyParseTreeDepthInit<FitnessType, Node> init(6, nodeSet(), true, true);
    vySubtreeXOver<FitnessType, Node> xover(0);
    vyBranchMutation<FitnessType, Node> mutate(init, 0);
    std::vector<EoType> trees(40);
    for (EoType& t : trees)
      init(t);
    // Crossover works on neighbouring pairs and mutation on the first of each, so half the trees
    // have been through crossover alone.
    for (std::size_t k = 0; k + 1 < trees.size(); k += 2)
    {
      xover(trees[k], trees[k + 1]);
      mutate(trees[k]);
    }
    for (EoType& t : trees)
    {
      eval(t);
      double ref = referenceError(t, referenceEvalCopy);
      // NaN is unequal even to itself, so it needs its own check. Generated trees may produce it,
      // for example through sin of an infinite value.
      if (std::isnan(ref))
        EXPECT_TRUE(std::isnan(t.fitness()[0]));
      else
        EXPECT_EQ(t.fitness()[0], ref) << expression(t);
      // Both reference evaluators must agree on whether the error is NaN.
      EXPECT_EQ(std::isnan(ref), std::isnan(referenceError(t, referenceEvalRef)));
    }
  }
  testing::internal::GetCapturedStderr();
}

// 4096 levels of sin over X: evaluation and text on the default stack.
TEST_F(GpNodes, AChainAtTheDepthLimitEvaluatesAndPrints)
{
  std::vector<int> entries{X};
  // One leaf plus 4095 sines gives exactly the limit of 4096 levels.
  for (std::size_t i = 1; i < gp_parse_tree::max_tree_depth; ++i)
    entries.push_back(SIN);
  EoType t = gpTree(entries);
  ASSERT_EQ(t.depth(), gp_parse_tree::max_tree_depth);
  double v = 0, w = 0.5;
  t.get_root().apply(v, std::vector<double>{0.5});
  for (std::size_t i = 1; i < gp_parse_tree::max_tree_depth; ++i)
    w = std::sin(w);
  // Exact equality is fair, as both sides apply the same sine 4095 times from the same start.
  EXPECT_EQ(v, w);
  std::string s = expression(t);
  // X is one character and each level adds five, "sin(" and ")": 1 + 5 * 4095 = 20476.
  EXPECT_EQ(s.size(), 1 + 5 * (gp_parse_tree::max_tree_depth - 1));
  EXPECT_EQ(s.substr(0, 8), "sin(sin(");
}

// ---- The program as a process ----

namespace
{
struct Outcome
{
  int status;
  std::string out, err;
};

std::string slurp(const std::string& path)
{
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// args goes to the shell unquoted, so blanks separate the options. The output files are named
// after the running test and removed once read, so a second run in the same test starts fresh.
Outcome run(const std::string& args)
{
  const std::string base = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::string out = base + ".out", err = base + ".err";
  std::string cmd = std::string(GP_REGRESSION_PATH) + " " + args + " >" + out + " 2>" + err;
  int raw = std::system(cmd.c_str());
  Outcome r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
  std::remove(out.c_str());
  std::remove(err.c_str());
  return r;
}

// The expression language of the report, back to a value.
struct Expr
{
  // A reference, so the text must outlive the parser. pos is shared by the recursive calls, each
  // leaving it just behind what it consumed.
  const std::string& s;
  std::size_t pos;
  double x;

  // Recursive descent with one call per subexpression. For "(sin(X)+2)" the outer call skips the
  // bracket, the first inner call consumes "sin(X)", then '+' is read, the second consumes "2",
  // and expect() takes the closing bracket.
  double parse()
  {
    if (s[pos] == '(')
    {
      ++pos;
      double a = parse();
      char op = s[pos++];
      double b = parse();
      expect(')');
      switch (op)
      {
      // The program's own primitives are used, so a zero divisor gives 0 here just as it did
      // during the run.
      case '+': return _plus(a, b);
      case '-': return _minus(a, b);
      case '*': return _multiplies(a, b);
      case '/': return _divides(a, b);
      }
      throw std::runtime_error("bad operator at " + std::to_string(pos));
    }
    std::size_t start = pos;
    // The minus sign is not alphanumeric, so it is taken by itself as the name of the unary
    // function, as in "-(X)".
    if (s[pos] == '-')
      ++pos;
    else
      while (pos < s.size() && std::isalnum(static_cast<unsigned char>(s[pos])))
        ++pos;
    std::string name = s.substr(start, pos - start);
    if (name == "X")
      return x;
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0])))
      return std::stod(name);
    expect('(');
    double a = parse();
    // Single-argument functions must be settled before the comma is demanded, since they close
    // straight after their operand.
    if (name == "-" || name == "sin" || name == "cos")
    {
      expect(')');
      return name == "-" ? _negate(a) : name == "sin" ? std::sin(a) : std::cos(a);
    }
    expect(',');
    double b = parse();
    expect(')');
    if (name == "plus") return _plus(a, b);
    if (name == "minus") return _minus(a, b);
    if (name == "multiply") return _multiplies(a, b);
    if (name == "divide") return _divides(a, b);
    throw std::runtime_error("unknown name " + name);
  }

  void expect(char c)
  {
    // At the end of the text s[pos] is the null character, so a cut-off expression throws here
    // too. The position has already advanced, hence the -1 in the message.
    if (s[pos++] != c)
      throw std::runtime_error(std::string("expected ") + c + " at " + std::to_string(pos - 1));
  }
};

const char* const echoDefaults =
    "nGenerations= 1\npopulation_size= 10\noffspring_size= 10\nMaxSize= 15\nInitMaxDepth= 4\n"
    "randomseed= 1\nxover_rate= 0.75\nmutation_rate= 0.25\nTournament Size= 5\n";
} // namespace

TEST(GpProgram, DefaultRunEchoesRunsOneGenerationAndExitsWithOne)
{
  Outcome r = run("");
  // A normal run ends with status 1 as well, so the tests tell success from refusal by the printed
  // text.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Initialization done\nSTOP in vyGenContinue: Reached maximum number of generations [1/1]\n");
  ASSERT_EQ(r.err.substr(0, std::string(echoDefaults).size()), echoDefaults);
  EXPECT_NE(r.err.find("Best Fitness= "), std::string::npos);
}

TEST(GpProgram, SameSeedSameOutput)
{
  // Standard error carries the parameter echo and the best expression, so comparing both streams
  // covers the result as well as the progress messages.
  Outcome a = run("--generations=8 --populationsize=40 -R=3");
  Outcome b = run("--generations=8 --populationsize=40 -R=3");
  EXPECT_EQ(a.status, 1);
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(a.err, b.err);
}

TEST(GpProgram, RefusalsEndWithTheExceptionLineAndNoReport)
{
  // The status is 1 as in a normal run; the exception line and the absent report are what mark the
  // refusal. The two depth cases sit just outside the range, at 0 and 4097.
  struct Case
  {
    const char* args;
    const char* line;
  } cases[] = {
      {"--offspringsize=10 --populationsize=20", "exception: vyTruncate: Cannot truncate to a larger size!\n in vyEasyEA\n"},
      {"--initialmaxdepth=0", "exception: vyParseTreeDepthInit: max_depth 0 is outside 1 .. 4096\n"},
      {"-D=4097", "exception: vyParseTreeDepthInit: max_depth 4097 is outside 1 .. 4096\n"},
  };
  for (const Case& c : cases)
  {
    Outcome r = run(c.args);
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_NE(r.out.find(c.line), std::string::npos) << c.args << ": " << r.out;
    EXPECT_EQ(r.err.find("Best Fitness= "), std::string::npos) << c.args;
  }
}

// Refused before anything is built: one line on standard error, status 1.
TEST(GpProgram, UnreadableParameterFileAndEmptyPopulationAreRefused)
{
  struct Case
  {
    const char* args;
    std::string err;
  } cases[] = {
      {"@no-such-file.par", "Could not open response file: no-such-file.par\n"},
      {"@.", "Could not open response file: . (not a regular file)\n"},
      {"--populationsize=0", std::string("nGenerations= 1\npopulation_size= 0\noffspring_size= 0\nMaxSize= 15\n"
                                         "InitMaxDepth= 4\nrandomseed= 1\nxover_rate= 0.75\nmutation_rate= 0.25\n"
                                         "Tournament Size= 5\n")
                                 + "gp-regression: --populationsize must be at least 1, while a value of 0 was given\n"},
  };
  for (const Case& c : cases)
  {
    Outcome r = run(c.args);
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_EQ(r.err, c.err) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
  }
}

TEST(GpProgram, HelpAndTheTournamentWarning)
{
  Outcome h = run("--help");
  EXPECT_EQ(h.status, 1);
  EXPECT_NE(h.out.find("--initialmaxdepth:\tInitialMaxDepth"), std::string::npos) << h.out;
  EXPECT_EQ(h.out.find("Initialization done"), std::string::npos);

  // A size of 1 is raised to 2 with a warning instead of being refused.
  Outcome t = run("--tournamentsize=1");
  EXPECT_EQ(t.status, 1);
  EXPECT_NE(t.out.find("Warning, Tournament size should be >= 2\nAdjusted to 2\n"), std::string::npos);
}

// The reported expression, evaluated on the 20 single-precision points,
// gives the reported error to six digits.
TEST(GpProgram, TheReportedExpressionGivesTheReportedError)
{
  for (const char* args : {"--generations=15 --populationsize=60", "-G=10 -P=30 -R=7 -S=0", "-S=1 -G=3"})
  {
    Outcome r = run(args);
    ASSERT_EQ(r.status, 1);
    std::size_t at = r.err.find("Best Fitness= ");
    ASSERT_NE(at, std::string::npos) << args;
    // 14 is the length of "Best Fitness= ". The expression contains no blanks, so the second read
    // skips the line break and takes it whole.
    std::istringstream tail(r.err.substr(at + 14));
    std::string printed, expr;
    tail >> printed >> expr;
    double sum = 0.0;
    float x = -1.0f;
    for (int i = 0; i < 20; ++i)
    {
      Expr e{expr, 0, x};
      double d = sextic_polynomial(x) - e.parse();
      // The parser stops after one complete expression; this check ensures that no unread text
      // follows it.
      EXPECT_EQ(e.pos, expr.size()) << expr;
      sum += d * d;
      x = static_cast<float>(static_cast<double>(x) + 0.1);
    }
    // The sum is printed with the stream's default six digits and compared as text, because the
    // report holds no more precision than that.
    std::ostringstream six;
    six << sum;
    EXPECT_EQ(six.str(), printed) << args << ": " << expr;
  }
}

// Standard output that cannot be written is said once on standard error; the
// program ends with its 1 either way.
TEST(GpProgram, LostStandardOutputIsSaid)
{
  const std::string err = "lost_stdout.err";
  const int raw = std::system((std::string(GP_REGRESSION_PATH) + " >/dev/full 2>" + err).c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
  const std::string text = slurp(err);
  std::remove(err.c_str());
  const std::string said = "could not write standard output\n";
  const std::size_t at = text.find(said);
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_EQ(text.find(said, at + 1), std::string::npos) << text;
  EXPECT_NE(text.find("Best Fitness= "), std::string::npos) << "the report still goes to standard error";
}
