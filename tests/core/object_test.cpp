#include <algorithm>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "evolution.h"

namespace
{
// With std::greater as the compare, "less" means "worse": 1.0 < 0.0 holds, so the smaller number
// is the better fitness.
typedef vyScalarFitness<double, std::greater<double> > MinFit;

// Exposes the stored value, which the public interface hides while invalid.
template <class F>
struct Probe : VY<F>
{
  // The base depends on F, so the member needs this-> to be looked up when the template is
  // instantiated.
  const F& stored() const { return this->repFitness; }
};

std::string text(const vyPrintable& o)
{
  std::ostringstream os;
  os << o;
  return os.str();
}

// FAIL() returns from the function at once, which is why this helper must be void. Another
// exception type passes through the catch and fails the calling test.
void expectInvalidFitness(const std::function<void()>& f)
{
  try
  {
    f();
    FAIL() << "no exception";
  }
  catch (const std::runtime_error& e)
  {
    EXPECT_STREQ("invalid fitness", e.what());
  }
}
}

TEST(CoreVY, DefaultIsInvalidAndReadingItThrows)
{
  VY<double> a;
  EXPECT_TRUE(a.invalid());
  expectInvalidFitness([&] { a.fitness(); });
  // Zero is an ordinary fitness, so validity has to come from the flag and not from the stored
  // number.
  a.fitness(0);
  EXPECT_FALSE(a.invalid());
  EXPECT_EQ(0.0, a.fitness());
  EXPECT_EQ("VY", a.className());
}

TEST(CoreVY, InvalidateResetsStoredValue)
{
  Probe<double> a;
  a.fitness(7);
  a.invalidate();
  EXPECT_TRUE(a.invalid());
  // The 7 is gone and not just hidden; fitness() would throw here, hence the probe.
  EXPECT_EQ(0.0, a.stored());
  expectInvalidFitness([&] { a.fitness(); });
}

TEST(CoreVY, ComparingInvalidThrowsAndLeavesBothUnchanged)
{
  VY<double> a, b;
  a.fitness(1);
  // The invalid operand is tried on each side, as either one must be checked.
  expectInvalidFitness([&] { (void)(a < b); });
  expectInvalidFitness([&] { (void)(b < a); });
  EXPECT_EQ(1.0, a.fitness());
  EXPECT_TRUE(b.invalid());
}

TEST(CoreVY, CopyKeepsFitnessAndFlag)
{
  VY<double> a;
  a.fitness(2.5);
  VY<double> b(a), c;
  EXPECT_EQ(2.5, b.fitness());
  c = a;
  EXPECT_EQ(2.5, c.fitness());
  a.invalidate();
  // Here c is valid with 2.5 and the source is not: assignment must carry the flag over a valid
  // target.
  c = a;
  EXPECT_TRUE(c.invalid());
}

TEST(CoreVY, TextForm)
{
  VY<double> a;
  EXPECT_EQ("INVALID ", text(a));
  a.fitness(12.5);
  EXPECT_EQ("12.5 ", text(a));
  // In full, whatever the stream's precision: the text reads back to the
  // same double.
  a.fitness(3.14159265358);
  EXPECT_EQ("3.14159265358 ", text(a));
  VY<int> r;
  r.fitness(-1234);
  EXPECT_EQ("-1234 ", text(r));
}

// Reading starts from a valid fitness of 4, so a stored value left alone can be told from one
// reset to 0. The word INVALID is a successful read, while unreadable text fails the stream but
// leaves the individual valid with its old value.
TEST(CoreVY, ReadBack)
{
  struct Case
  {
    const char* input;
    bool failed;
    bool invalid;
    double stored; // prior value 4
  };
  const Case cases[] = {
    {"12.5 ", false, false, 12.5},
    {"-3", false, false, -3},
    {"INVALID ", false, true, 4},   // stored value untouched
    {"  INVALID", false, true, 4},
    {"abc", true, false, 4},         // flag cleared, old value kept
    {"", true, false, 4},            // nothing to read: unchanged, valid
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.input);
    Probe<double> a;
    a.fitness(4);
    std::istringstream is(c.input);
    is >> a;
    EXPECT_EQ(c.failed, is.fail());
    EXPECT_EQ(c.invalid, a.invalid());
    EXPECT_EQ(c.stored, a.stored());
  }
}

TEST(CoreVY, RoundTripThroughStream)
{
  std::stringstream ss;
  VY<double> a, b, c, d;
  a.fitness(12.5);
  ss << a << b;
  // The stream now holds "12.5 INVALID ". Giving d a fitness first proves that the read is what
  // makes it invalid.
  d.fitness(9);
  ss >> c >> d;
  EXPECT_EQ(12.5, c.fitness());
  EXPECT_TRUE(d.invalid());
}

TEST(CoreVY, FitnessReadLeavesFollowingText)
{
  std::istringstream is("5 rest");
  VY<double> a;
  is >> a;
  // Reading a word skips leading blanks, so this holds whether or not the fitness read took the
  // blank after the 5.
  std::string w;
  is >> w;
  EXPECT_EQ(5.0, a.fitness());
  EXPECT_EQ("rest", w);
}

TEST(CoreScalarFitness, OrderFollowsCompare)
{
  MinFit one(1.0), zero(0.0);
  EXPECT_TRUE(one < zero);
  EXPECT_FALSE(zero < one);
  EXPECT_TRUE(zero > one);
  EXPECT_TRUE(one <= zero);
  EXPECT_TRUE(zero >= one);
  EXPECT_TRUE(one < 0.5);
  EXPECT_TRUE(0.5 < zero);
  EXPECT_TRUE(one == 1.0);
  // Mixed with other number types, still in fitness order.
  EXPECT_TRUE(one < 0);
  // A plain number on the left is compared in fitness order too: 2 is worse than 1 when
  // minimising.
  EXPECT_TRUE(2 < one);
  EXPECT_TRUE(zero >= 0.0f);
  EXPECT_FALSE(zero > 0);
  EXPECT_TRUE(1 <= one);
  EXPECT_TRUE(one == 1);

  // The default compare keeps the usual numeric order, so here the larger number is better.
  vyScalarFitness<double> plainOne(1.0), plainZero(0.0);
  EXPECT_TRUE(plainZero < plainOne);
}

TEST(CoreScalarFitness, ActsAsANumber)
{
  // All values used (2, 1.5, 3.5, 0.5, 4, 1.75) are exact in binary, so plain equality is enough.
  MinFit f = 2.0;
  f += 1.5;
  EXPECT_EQ(3.5, static_cast<double>(f));
  double sum = f + MinFit(0.5);
  EXPECT_EQ(4.0, sum);
  f /= 2.0;
  EXPECT_EQ(1.75, static_cast<double>(f));
}

TEST(CoreScalarFitness, TextForm)
{
  std::ostringstream os;
  os << MinFit(12.5) << ' ' << MinFit(1.0 / 3.0);
  EXPECT_EQ("12.5 0.333333", os.str());

  MinFit f(7.0);
  std::istringstream good("-2.25"), bad("x");
  good >> f;
  EXPECT_EQ(-2.25, static_cast<double>(f));
  bad >> f;
  EXPECT_TRUE(bad.fail());
  EXPECT_EQ(-2.25, static_cast<double>(f));
}

TEST(CoreScalarFitness, IndividualOrderAndMinimizing)
{
  VY<MinFit> one, zero;
  one.fitness(1.0);
  zero.fitness(0.0);
  EXPECT_TRUE(one < zero);
  EXPECT_TRUE(minimizing_fitness<VY<MinFit> >());
  EXPECT_FALSE(minimizing_fitness<VY<double> >());
  EXPECT_FALSE(minimizing_fitness<VY<int> >());
  // The extra parentheses keep the commas of the template arguments from splitting the macro
  // argument. The trait also has to see through a genome type to its fitness.
  EXPECT_TRUE((minimizing_fitness<vyVector<vyScalarFitness<float, std::greater<float> >, unsigned> >()));

  std::istringstream is("2.5 ");
  VY<MinFit> r;
  is >> r;
  EXPECT_EQ(2.5, static_cast<double>(r.fitness()));
}

namespace
{
// Writes its id to the log when destroyed. The log is held by reference, so it must outlive the
// object.
struct Counted : vyFunctorBase
{
  explicit Counted(std::vector<int>& log, int id) : log(log), id(id) {}
  ~Counted() { log.push_back(id); }
  std::vector<int>& log;
  int id;
};

struct TestStore : vyFunctorStore
{
  // Puts a null straight into the protected list, going round store(), which refuses one.
  void addNull() { vec.push_back(nullptr); }
};
}

TEST(CoreFunctorStore, DeletesEveryRealEntryOnceInOrder)
{
  std::vector<int> log;
  {
    // The inner scope ends the store's life before the log is checked; the log is declared outside
    // it so the destructors can still write.
    TestStore store;
    store.addNull();
    Counted& a = store.store(new Counted(log, 1));
    EXPECT_EQ(1, a.id);
    store.addNull();
    store.store(new Counted(log, 2));
    store.store(new Counted(log, 3));
    store.addNull();
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ((std::vector<int>{1, 2, 3}), log);
}

TEST(CoreFunctorStore, RefusesNull)
{
  vyFunctorStore store;
  // The cast gives the null pointer a functor type, which a bare nullptr lacks.
  EXPECT_THROW(store.store(static_cast<Counted*>(nullptr)), std::invalid_argument);
}

namespace
{
struct Counter : vyF<int>
{
  int n = 0;
  // Returns the count before raising it, so the first call gives 0 and n equals the number of
  // calls made.
  int operator()() { return n++; }
};

struct Twice : vyUF<int, int>
{
  int operator()(int a) { return 2 * a; }
};

struct Sum : vyBF<const int&, double, double>
{
  double operator()(const int& a, double b) { return a + b; }
};

struct Named : vyObject, vyPersistent
{
  std::string value;
  std::string className() const { return "Named"; }
  void printOn(std::ostream& os) const { os << '<' << value << '>'; }
  void readFrom(std::istream& is) { is >> value; }
};
}

TEST(CoreFunctors, TypedefsAndCalls)
{
  // These are checked at compile time: a wrong typedef stops the build. References and const must
  // survive unchanged in the argument types.
  static_assert(std::is_same<Twice::argument_type, int>::value, "");
  static_assert(std::is_same<Twice::result_type, int>::value, "");
  static_assert(std::is_same<Sum::first_argument_type, const int&>::value, "");
  static_assert(std::is_same<Sum::second_argument_type, double>::value, "");
  static_assert(std::is_same<Sum::result_type, double>::value, "");
  static_assert(std::is_same<vyF<long>::result_type, long>::value, "");

  Twice t;
  vyUF<int, int>& u = t;
  EXPECT_EQ(6, u(3));
  Sum s;
  vyBF<const int&, double, double>& b = s;
  EXPECT_EQ(3.5, b(1, 2.5));

  // vySTLF lets a polymorphic generator fill a range by value.
  Counter c;
  std::vector<int> v(4);
  // std::generate copies its functor, yet c.n ends at 4, so the wrapper's copies call c itself and
  // not a copy of it.
  std::generate(v.begin(), v.end(), vySTLF<int>(c));
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), v);
  EXPECT_EQ(4, c.n);
}

TEST(CoreStreams, OperatorsCallTheVirtualForms)
{
  Named n;
  std::istringstream is("hello world");
  vyPersistent& p = n;
  // Extraction into a string stops at the blank, so only "hello" is stored. The returned stream
  // must be the same object for chaining to work.
  std::istream& ret = is >> p;
  EXPECT_EQ(&is, &ret);
  EXPECT_EQ("hello", n.value);
  std::ostringstream os;
  const vyPrintable& q = n;
  std::ostream& oret = os << q << q;
  EXPECT_EQ(&os, &oret);
  EXPECT_EQ("<hello><hello>", os.str());
}

namespace
{
typedef VY<double> G;
struct Flip : vyMonOp<G>
{
  bool operator()(G&) { return true; }
};
struct Cross : vyQuadOp<G>
{
  bool operator()(G&, G&) { return false; }
};
struct Init : vyInit<G>
{
  void operator()(G& g) { g.fitness(1); }
};
struct Eval : vyEvalFunc<G>
{
  void operator()(G& g) { g.fitness(2); }
};
}

TEST(CoreInterfaces, KindsAndNames)
{
  Flip m;
  Cross q;
  Init i;
  Eval e;
  EXPECT_EQ(vyOp<G>::unary, m.getType());
  // The numeric values of the operator kinds are pinned as well as their names.
  EXPECT_EQ(0, static_cast<int>(m.getType()));
  EXPECT_EQ(2, static_cast<int>(q.getType()));
  EXPECT_EQ("vyMonOp", m.className());
  EXPECT_EQ("vyQuadOp", q.className());
  EXPECT_EQ("vyInit", i.className());
  G g;
  i(g);
  EXPECT_EQ(1.0, g.fitness());
  // Init left 1 and Eval writes 2, so the next check shows that the call through the base reached
  // Eval.
  vyUF<G&, void>& ev = e;
  ev(g);
  EXPECT_EQ(2.0, g.fitness());
  vyUF<G&, bool>& mu = m;
  EXPECT_TRUE(mu(g));
  G h;
  vyBF<G&, G&, bool>& cr = q;
  EXPECT_FALSE(cr(g, h));
  // Deletable through the common root, as the state store does.
  vyFunctorBase* owned = new Flip;
  // Deleting through the base is well defined only while vyFunctorBase has a virtual destructor.
  delete owned;
}
