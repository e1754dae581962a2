/*
 * Drives the evolutionary loop vyEasyEA and the parts it is built from, using small operators that
 * count, mark or throw. A test wires them into a loop, breeder or transform, runs it on a tiny
 * population, then reads the counters, the gene marks and which individuals still have a valid
 * fitness. Stages are used in place, so they are declared before the object that uses them and
 * outlive it. The generator vy::rng is shared, so a test that depends on its draws reseeds it
 * first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine_problem.h"

namespace {

// A criterion answering from a script of answers (then false).
class Scripted : public vyContinue<Bits> {
 public:
  explicit Scripted(std::vector<bool> answers) : answers(answers) {}
  bool operator()(const vyPop<Bits>&) override {
    // `calls` goes on counting after the script has run out, so it tells how often the criterion
    // was asked. With {true, false}, a third call returns false and leaves `calls` at 3.
    return calls < answers.size() ? answers[calls++] : (++calls, false);
  }
  std::vector<bool> answers;
  size_t calls = 0;
};

class CountingBreed : public vyBreed<Bits> {
 public:
  void operator()(const vyPop<Bits>& parents, vyPop<Bits>& offspring) override {
    ++calls;
    offspring = parents;
    // Without this the copies would keep their parents' fitness and count as evaluated already;
    // the evaluation counts below need every offspring to be evaluated anew.
    offspring.invalidate();
  }
  int calls = 0;
};

// A replacement doing whatever the test asks.
class ActingReplace : public vyReplacement<Bits> {
 public:
  explicit ActingReplace(std::function<void(vyPop<Bits>&, vyPop<Bits>&)> f) : f(f) {}
  void operator()(vyPop<Bits>& p, vyPop<Bits>& o) override { f(p, o); }
  std::function<void(vyPop<Bits>&, vyPop<Bits>&)> f;
};

vyPop<Bits> randomPop(unsigned n, unsigned bits) {
  BitsInit init(bits);
  return vyPop<Bits>(n, init);
}

// Its stages may be its own members, so a copy would refer into the original.
static_assert(!std::is_copy_constructible<vyEasyEA<Bits>>::value, "vyEasyEA must not be copied");

TEST(EasyEA, CriterionFalseAtOnceStillRunsOneGeneration) {
  vy::rng.reseed(1);
  OneMaxEval eval;
  CountingBreed breed;
  Generational replace;
  Scripted cont({false});
  vyEasyEA<Bits> ea(cont, eval, breed, replace);
  vyPop<Bits> pop = randomPop(6, 8);
  // The criterion is asked at the end of a generation, not before the first one, so even an
  // immediate false comes after one breeding.
  ea(pop);
  EXPECT_EQ(breed.calls, 1);
  EXPECT_EQ(cont.calls, 1u);
  EXPECT_EQ(eval.calls, 12u);  // initial population, then one offspring generation
}

// An exception thrown by a stage within a generation must come out as std::runtime_error with " in
// vyEasyEA" added to its text, even if it began as std::logic_error. The loop also has to notice a
// changed population size: from 4 individuals the first case leaves 3 and the second 5.
TEST(EasyEA, StageFailuresAreRethrownWithTheLoopsName) {
  struct Case {
    const char* name;
    std::function<void(vyPop<Bits>&, vyPop<Bits>&)> act;
    std::string expected;
  };
  const Case cases[] = {
      {"shrinking", [](vyPop<Bits>& p, vyPop<Bits>&) { p.pop_back(); }, "Population shrinking! in vyEasyEA"},
      {"growing", [](vyPop<Bits>& p, vyPop<Bits>&) { p.push_back(p[0]); }, "Population growing! in vyEasyEA"},
      {"logic_error", [](vyPop<Bits>&, vyPop<Bits>&) { throw std::logic_error("bad replace"); },
       "bad replace in vyEasyEA"},
  };
  for (const Case& c : cases) {
    OneMaxEval eval;
    CountingBreed breed;
    ActingReplace replace(c.act);
    // Two true answers, then false: if a fault went unnoticed the loop would still end, and the
    // test would reach ADD_FAILURE instead of hanging.
    Scripted cont({true, true});
    vyEasyEA<Bits> ea(cont, eval, breed, replace);
    vyPop<Bits> pop = randomPop(4, 5);
    try {
      ea(pop);
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const std::runtime_error& e) {
      // With a std::string on one side this compares text, not pointers. An exception left as
      // std::logic_error does not derive from std::runtime_error and lands in the next handler.
      EXPECT_EQ(e.what(), c.expected) << c.name;
    } catch (...) {
      ADD_FAILURE() << c.name << ": not a std::runtime_error";
    }
  }
}

// Three failures must leave the loop as they were thrown: one in the first evaluation, one in the
// criterion, and one that is not a std::exception.
TEST(EasyEA, FirstEvaluationCriterionAndForeignExceptionsPassUnchanged) {
  class FailingEval : public vyEvalFunc<Bits> {
   public:
    void operator()(Bits&) override { throw std::logic_error("eval failed"); }
  };
  class FailingCont : public vyContinue<Bits> {
   public:
    bool operator()(const vyPop<Bits>&) override { throw std::logic_error("cont failed"); }
  };
  CountingBreed breed;
  Generational replace;
  {
    FailingEval eval;
    Scripted cont({true});
    vyEasyEA<Bits> ea(cont, eval, breed, replace);
    vyPop<Bits> pop = randomPop(3, 4);
    // A wrapped exception would be a std::runtime_error, which is no std::logic_error, so the type
    // alone tells the two apart here.
    EXPECT_THROW(ea(pop), std::logic_error);
  }
  {
    OneMaxEval eval;
    FailingCont cont;
    vyEasyEA<Bits> ea(cont, eval, breed, replace);
    vyPop<Bits> pop = randomPop(3, 4);
    try {
      ea(pop);
      FAIL();
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "cont failed");
    }
  }
  {
    OneMaxEval eval;
    // An int carries no text to extend, so the loop has to let it through. This `replace` hides
    // the outer one for this block.
    ActingReplace replace([](vyPop<Bits>&, vyPop<Bits>&) { throw 42; });
    Scripted cont({true});
    vyEasyEA<Bits> ea(cont, eval, breed, replace);
    vyPop<Bits> pop = randomPop(3, 4);
    EXPECT_THROW(ea(pop), int);
  }
}

TEST(EasyEA, SelectTransformFormAndPopulationEvaluatorForm) {
  class RecordingPopEval : public vyPopEvalFunc<Bits> {
   public:
    void operator()(vyPop<Bits>& parents, vyPop<Bits>& offspring) override {
      sizes.push_back({parents.size(), offspring.size()});
      // This form of the loop is given no evaluator for single individuals, so the population
      // evaluator must set the fitness itself. On the first call the initial population arrives as
      // `offspring`.
      for (Bits& b : offspring) b.fitness(1);
    }
    std::vector<std::pair<size_t, size_t>> sizes;
  };
  class CountingTransform : public vyTransform<Bits> {
   public:
    void operator()(vyPop<Bits>&) override { ++calls; }
    int calls = 0;
  };
  vy::rng.reseed(3);
  Tournament one;
  SelectAll select(one);
  CountingTransform transform;
  Generational replace;
  RecordingPopEval popEval;
  // True after the first generation and false after the second: two transforms, and three
  // evaluations with the initial one.
  Scripted cont({true, false});
  vyEasyEA<Bits> ea(cont, popEval, select, transform, replace);
  vyPop<Bits> pop = randomPop(5, 4);
  ea(pop);
  EXPECT_EQ(transform.calls, 2);
  // First the whole population against an empty one, then parents and offspring.
  ASSERT_EQ(popEval.sizes.size(), 3u);
  EXPECT_EQ(popEval.sizes[0], std::make_pair(size_t(0), size_t(5)));
  EXPECT_EQ(popEval.sizes[1], std::make_pair(size_t(5), size_t(5)));
}

TEST(EvalFuncCounter, CountsAndEvaluatesOnlyInvalidIndividuals) {
  OneMaxEval eval;
  vyEvalFuncCounter<Bits> counter(eval, "Eval. ");
  vyPop<Bits> pop = makeBits({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  pop[2].invalidate();
  pop[5].invalidate();
  pop[9].invalidate();
  vyPopLoopEval<Bits> loop(counter);
  vyPop<Bits> empty;
  // The individuals to evaluate go second, where the loop passes its offspring. Three of the ten
  // were invalidated, so three pass through the counter to `eval`.
  loop(empty, pop);
  EXPECT_EQ(counter.value(), 3u);
  EXPECT_EQ(eval.calls, 3u);
  EXPECT_EQ(counter.getValue(), "3");
  EXPECT_EQ(counter.longName(), "Eval. ");
  EXPECT_EQ(counter.defValue(), "0");
  loop(empty, pop);
  EXPECT_EQ(counter.value(), 3u) << "valid individuals are never counted again";
}

// The vector grows from 1 to 4 while it is walked, and each push_back may move its elements. The
// walk therefore has to read the size again at each step and must not hold on to old iterators.
TEST(Apply, SeesIndividualsAddedDuringTheWalk) {
  class Grower : public vyUF<Bits&, void> {
   public:
    explicit Grower(std::vector<Bits>& v) : v(v) {}
    void operator()(Bits& b) override {
      // The fitness is set before push_back, because a reallocation leaves `b` dangling.
      b.fitness(1);
      if (v.size() < 4) v.push_back(Bits());
    }
    std::vector<Bits>& v;
  };
  std::vector<Bits> v(1);
  Grower g(v);
  apply<Bits>(g, v);
  ASSERT_EQ(v.size(), 4u);
  for (const Bits& b : v) EXPECT_FALSE(b.invalid());
}

// Selector recording its setup calls, always picking the first parent.
class FirstSelect : public vySelectOne<Bits> {
 public:
  const Bits& operator()(const vyPop<Bits>& pop) override {
    ++picks;
    return pop[0];
  }
  void setup(const vyPop<Bits>&) override { ++setups; }
  int picks = 0, setups = 0;
};

// Takes the parent at the cursor and adds `children` further copies.
class Multiplier : public vyGenOp<Bits> {
 public:
  explicit Multiplier(int children) : children(children) {}
  void operator()(vyPopulator<Bits>& pop) override {
    ++calls;
    // A copy, not a reference: the inserts below can move the offspring's storage. Only the copies
    // are invalidated, so the parent taken at the cursor keeps its fitness and shows where it came
    // from.
    Bits child = *pop;
    child.invalidate();
    for (int i = 0; i < children; ++i) pop.insert(child);
  }
  int children;
  int calls = 0;
};

TEST(GeneralBreeder, FillsExactlyTheTarget) {
  struct Case {
    double value;
    bool asRate;
    int children;
    // Worked out for six parents: a rate multiplies, so 3.5 gives 21; a count is taken as it is,
    // and a negative one is subtracted, so -1 gives 5. With one extra child a call yields 2
    // individuals, so 21 is passed at 22 and the surplus must be cut.
    unsigned expected;
  };
  // Rates above 100% and operators adding children grow the offspring past
  // the room reserved for them (AddressSanitizer guards the cursor).
  const Case cases[] = {{1.0, true, 0, 6}, {3.5, true, 1, 21}, {2, false, 2, 2}, {-1, false, 0, 5},
                        {0.0, true, 0, 0}, {40, false, 3, 40}};
  for (const Case& c : cases) {
    FirstSelect select;
    Multiplier op(c.children);
    vyGeneralBreeder<Bits> breeder(select, op, vyHowMany(c.value, c.asRate));
    vyPop<Bits> parents = makeBits({1, 2, 3, 4, 5, 6});
    // Leftovers with fitness 9 that the breeder has to discard; one that survived would fail the
    // fitness check below.
    vyPop<Bits> offspring = makeBits({9, 9});
    breeder(parents, offspring);
    EXPECT_EQ(offspring.size(), c.expected) << c.value;
    EXPECT_EQ(select.setups, 1) << c.value;
    if (c.expected == 0) {
      EXPECT_EQ(op.calls, 0);
    }
    for (const Bits& b : offspring) {
      if (!b.invalid()) {
        EXPECT_EQ(b.fitness(), 1) << "offspring come from the parents only";
      }
    }
  }
  FirstSelect select;
  Multiplier op(0);
  EXPECT_EQ(vyGeneralBreeder<Bits>(select, op).className(), "vyGeneralBreeder");
}

// Two parents at a time: the one under the cursor and the next one drawn.
class PairCross : public vyGenOp<Bits> {
 public:
  void operator()(vyPopulator<Bits>& pop) override {
    // Keeps an index, not a reference, since moving the cursor on can grow the offspring and
    // relocate them. The bare dereference that follows fetches the first parent before the cursor
    // leaves its place.
    std::size_t first = pop.position();
    *pop;
    ++pop;
    Bits& b = *pop;
    Bits& a = pop.destination()[first];  // after the growth
    std::swap(a[0], b[0]);
    // The mark 5 lets the test see that an offspring went through this operator and was not merely
    // copied.
    a[1] = b[1] = 5;
    a.invalidate();
    b.invalidate();
  }
};

TEST(GeneralBreeder, PairOperatorDrawsSecondParentsThroughTheCursor) {
  for (double rate : {1.0, 3.0, 0.5}) {
    FirstSelect select;
    PairCross op;
    vyGeneralBreeder<Bits> breeder(select, op, vyHowMany(rate, true));
    vyPop<Bits> parents = makeBits({1, 2, 3, 4, 5});
    vyPop<Bits> offspring;
    breeder(parents, offspring);
    // The cast truncates: for five parents the rates give 5, 15 and 2. As the operator works in
    // pairs, an odd target such as 5 is passed at 6 and one individual has to go.
    ASSERT_EQ(offspring.size(), static_cast<size_t>(5 * rate)) << rate;
    for (const Bits& b : offspring) {
      EXPECT_TRUE(b.invalid()) << rate;
      EXPECT_EQ(b[1], 5) << rate;
    }
  }
}

// An operator that leaves the cursor alone would never bring the offspring to their target, so the
// breeder must give up with an exception rather than repeat the call forever.
TEST(GeneralBreeder, OperatorAddingNothingIsALogicError) {
  class Idle : public vyGenOp<Bits> {
   public:
    void operator()(vyPopulator<Bits>&) override {}
  };
  FirstSelect select;
  Idle op;
  vyGeneralBreeder<Bits> breeder(select, op);
  vyPop<Bits> parents = makeBits({1, 2});
  vyPop<Bits> offspring;
  EXPECT_THROW(breeder(parents, offspring), std::logic_error);
}

// Three parents minus 9 gives -6, which is no possible size. The error arises in the breeder, a
// stage of the loop, so it gets the loop's name added.
TEST(GeneralBreeder, NegativeResultSurfacesThroughTheLoop) {
  FirstSelect select;
  Multiplier op(0);
  vyGeneralBreeder<Bits> breeder(select, op, vyHowMany(-9, false));
  OneMaxEval eval;
  Generational replace;
  Scripted cont({true});
  vyEasyEA<Bits> ea(cont, eval, breeder, replace);
  vyPop<Bits> pop = randomPop(3, 4);
  try {
    ea(pop);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Negative result in vyHowMany in vyEasyEA");
  }
}

// Operators that report what they touched.
class MarkCross : public vyQuadOp<Bits> {
 public:
  // Returns true for "changed" but leaves the fitness alone, so an individual found invalid
  // afterwards was invalidated by the caller.
  bool operator()(Bits& a, Bits& b) override {
    a[0] = b[0] = 7;
    return true;
  }
};
class NoopMutation : public vyMonOp<Bits> {
 public:
  bool operator()(Bits&) override {
    ++calls;
    return false;
  }
  int calls = 0;
};

TEST(SGATransform, CrossesPairsThenMutatesWithOneDrawEach) {
  MarkCross cross;
  NoopMutation mutate;
  vySGATransform<Bits> sga(cross, 1.0, mutate, 0.0);
  vyPop<Bits> pop = makeBits({1, 2, 3, 4, 5});
  // Reseeded after the population is built, so that only the draws made by `sga` lie between this
  // point and `after`.
  vy::rng.reseed(11);
  sga(pop);
  uint32_t after = vy::rng.rand();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(pop[i][0], 7) << i;
    EXPECT_TRUE(pop[i].invalid()) << i;
  }
  EXPECT_EQ(pop[4][0], 0);
  EXPECT_FALSE(pop[4].invalid()) << "the odd one out takes part only in mutation";
  // With rate 0 the operator is not called, yet its draw is still made, as the count below shows.
  EXPECT_EQ(mutate.calls, 0);
  // Two crossover draws and five mutation draws.
  vy::rng.reseed(11);
  // Replays seven flips and compares the next number. The probability passed here does not matter
  // as long as a flip advances the generator equally for any value.
  for (int i = 0; i < 7; ++i) vy::rng.flip(0.5);
  EXPECT_EQ(vy::rng.rand(), after);
}

// The wrappers hand on the operator's answer and invalidate only when it is true. A false answer
// keeps the fitness and saves an evaluation.
TEST(InvalidateOps, InvalidateOnlyWhatChanged) {
  NoopMutation unchanged;
  vyInvalidateMonOp<Bits> keep(unchanged);
  BitFlip flip;
  vyInvalidateMonOp<Bits> change(flip);
  vyPop<Bits> pop = makeBits({1, 2});
  EXPECT_FALSE(keep(pop[0]));
  EXPECT_FALSE(pop[0].invalid());
  EXPECT_TRUE(change(pop[1]));
  EXPECT_TRUE(pop[1].invalid());
  EXPECT_EQ(change.className(), "vyMonOp");

  MarkCross cross;
  vyInvalidateQuadOp<Bits> wrapped(cross);
  vyPop<Bits> two = makeBits({1, 2});
  EXPECT_TRUE(wrapped(two[0], two[1]));
  EXPECT_TRUE(two[0].invalid());
  EXPECT_TRUE(two[1].invalid());
  EXPECT_EQ(wrapped.className(), "vyQuadOp");
}

}  // namespace
