#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine_problem.h"

namespace {

// std::greater turns the order round, so the smaller value counts as the better fitness.
typedef vyScalarFitness<double, std::greater<double>> MinFit;
typedef vyVector<MinFit, int> MinBits;

// Calls a criterion n times, returning its answers and what it printed.
template <class C, class P>
std::vector<bool> ask(C& c, const P& pop, int n, std::string* out = nullptr) {
  std::vector<bool> answers;
  // Captured even when the caller passes no string, which keeps stop messages out of the test
  // output. Google Test allows one stdout capture at a time, so callers must not have one open
  // when they call this.
  testing::internal::CaptureStdout();
  for (int i = 0; i < n; ++i) answers.push_back(c(pop));
  std::string printed = testing::internal::GetCapturedStdout();
  if (out) *out = printed;
  return answers;
}

typedef std::vector<bool> Answers;

TEST(GenContinue, StopsOnTheNthCallAndRestarts) {
  vyPop<Bits> pop = makeBits({1});
  vyGenContinue<Bits> gen(3);
  std::string out;
  EXPECT_EQ(ask(gen, pop, 3, &out), Answers({true, true, false}));
  EXPECT_EQ(out, "STOP in vyGenContinue: Reached maximum number of generations [3/3]\n");
  EXPECT_EQ(gen.getValue(), "3");
  EXPECT_EQ(gen.longName(), "Generations");
  EXPECT_EQ(gen.className(), "vyGenContinue");
  // A fourth call still says stop: reaching the limit doesn't restart the counter. Setting a new
  // total does, as the next five answers show.
  EXPECT_EQ(ask(gen, pop, 1), Answers({false}));

  gen.totalGenerations(5);
  EXPECT_EQ(gen.totalGenerations(), 5u);
  EXPECT_EQ(ask(gen, pop, 5, &out), Answers({true, true, true, true, false}));
  EXPECT_EQ(out, "STOP in vyGenContinue: Reached maximum number of generations [5/5]\n");

  // Totals of 0 and 1 act alike, since the check comes at the end of a generation and one has
  // already been run by the first call.
  for (unsigned long total : {0ul, 1ul}) {
    vyGenContinue<Bits> once(total);
    EXPECT_EQ(ask(once, pop, 1), Answers({false})) << total;
  }
}

TEST(GenContinue, CounterIsItsTextForm) {
  vyPop<Bits> pop = makeBits({1});
  vyGenContinue<Bits> gen(10);
  ask(gen, pop, 4);
  std::ostringstream os;
  gen.printOn(os);
  EXPECT_EQ(os.str(), "4\n");
  vyGenContinue<Bits> back(10);
  std::istringstream is(os.str());
  back.readFrom(is);
  std::string out;
  // The text carries the count of 4 but not the limit, which comes from the constructor. Calls 5
  // to 9 go on and the tenth, the sixth asked here, stops.
  EXPECT_EQ(ask(back, pop, 6, &out), Answers({true, true, true, true, true, false}));
}

TEST(SteadyFitContinue, StopsAfterSteadyGenerationsWithoutImprovement) {
  vyPop<Bits> pop = makeBits({1, 4, 2});
  vySteadyFitContinue<Bits> steady(0, 2);
  std::string out;
  // With a minimum of 0 the first call already enters the steady state and records the best value,
  // 4. Calls 2 and 3 are the two allowed without improvement, and call 4 stops.
  EXPECT_EQ(ask(steady, pop, 4, &out), Answers({true, true, true, false}));
  EXPECT_EQ(out,
            "vySteadyFitContinue: Done the minimum number of generations\n"
            "STOP in vySteadyFitContinue: Done 2 generations without improvement\n");
  EXPECT_EQ(steady.className(), "vySteadyFitContinue");
}

TEST(SteadyFitContinue, OnlyAStrictImprovementRestartsTheCount) {
  vySteadyFitContinue<Bits> steady(1, 2);
  vyPop<Bits> pop = makeBits({1});
  std::string out;
  // Calls 1 (minimum), 2 (enters steady state with 1), 3 equal, 4 better (5),
  // 5 and 6 equal, 7 stops.
  std::vector<double> bests = {1, 1, 1, 5, 5, 5, 5};
  Answers answers;
  // Captures by itself instead of using ask, because the fitness has to change between the calls.
  testing::internal::CaptureStdout();
  for (double b : bests) {
    pop[0].fitness(b);
    answers.push_back(steady(pop));
  }
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(answers, Answers({true, true, true, true, true, true, false}));

  steady.totalGenerations(3, 4);
  EXPECT_EQ(steady.minGenerations(), 3u);
  EXPECT_EQ(steady.steadyGenerations(), 4u);
  EXPECT_EQ(ask(steady, pop, 3, &out), Answers({true, true, true}));
  EXPECT_EQ(out, "") << "reset goes back to counting the minimum";
}

TEST(SteadyFitContinue, UnevaluatedIndividualThrows) {
  vySteadyFitContinue<Bits> steady(5, 5);
  vyPop<Bits> pop = makeBits({1, 2});
  pop[1].invalidate();
  // Thrown on the very first call, while the minimum of 5 generations is still being counted, so
  // the fitness values are looked at even then.
  EXPECT_THROW(steady(pop), std::runtime_error);
  vyPop<Bits> empty;
  EXPECT_THROW(steady(empty), std::runtime_error);
}

TEST(FitContinue, TargetUnderTheFitnessOrder) {
  struct Case {
    double best;
    bool goOn;
  };
  // Minimised, target 10: stop once the smallest value is at most 10.
  for (const Case& c : {Case{10.5, true}, Case{10, false}, Case{3, false}}) {
    vyPop<MinBits> pop;
    // The best value sits in the middle, so a criterion that looked only at the first or last
    // individual would fail. For 10 the population is 14, 10, 11.
    for (double f : {c.best + 4, c.best, c.best + 1}) {
      MinBits b;
      b.fitness(f);
      pop.push_back(b);
    }
    vyFitContinue<MinBits> fit(10.0);
    std::string out;
    EXPECT_EQ(ask(fit, pop, 1, &out), Answers({c.goOn})) << c.best;
    if (!c.goOn) {
      std::ostringstream expected;
      // Formatted through a stream like the message itself, so that 10 appears as "10" and not
      // with trailing zeros.
      expected << "STOP in vyFitContinue: Best fitness has reached " << c.best << "\n";
      EXPECT_EQ(out, expected.str());
    }
  }
  // Maximised: stop once the largest value reaches the target.
  for (const Case& c : {Case{9.5, true}, Case{10, false}}) {
    vyPop<Bits> pop = makeBits({c.best - 3, c.best});
    vyFitContinue<Bits> fit(10.0);
    EXPECT_EQ(ask(fit, pop, 1), Answers({c.goOn})) << c.best;
  }
}

TEST(EvalContinue, StopsAtTheMaximum) {
  OneMaxEval eval;
  vyEvalFuncCounter<Bits> counter(eval);
  testing::internal::CaptureStdout();
  // The constructor prints a line of its own, hence the capture around it.
  vyEvalContinue<Bits> limit(counter, 2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Ctor de vyEvalFuncCounter avec total = 2\n");
  EXPECT_EQ(limit.totalEvaluations(), 2u);
  BitsInit init(3);
  vyPop<Bits> pop(2, init);
  std::string out;
  EXPECT_EQ(ask(limit, pop, 1), Answers({true}));
  // Only calls through counter are counted, not calls to the criterion: after one evaluation of
  // two it goes on, after the second it stops.
  counter(pop[0]);
  EXPECT_EQ(ask(limit, pop, 1), Answers({true}));
  counter(pop[1]);
  EXPECT_EQ(ask(limit, pop, 1, &out), Answers({false}));
  EXPECT_EQ(out, "STOP in vyEvalContinue: Reached maximum number of evaluations [2]\n");
}

// A criterion with a fixed answer that counts its calls.
class Fixed : public vyContinue<Bits> {
 public:
  explicit Fixed(bool answer) : answer(answer) {}
  bool operator()(const vyPop<Bits>&) override {
    ++calls;
    return answer;
  }
  bool answer;
  int calls = 0;
};

TEST(CombinedContinue, StopsAtTheFirstFalseWithoutAskingTheRest) {
  vyPop<Bits> pop = makeBits({1});
  Fixed no(false), yes1(true), yes2(true);
  // The criterion that says stop comes first, so yes1 must not be asked at all.
  vyCombinedContinue<Bits> combined(no);
  combined.add(yes1);
  EXPECT_FALSE(combined(pop));
  EXPECT_EQ(yes1.calls, 0);

  // A null first argument makes a new object, which the caller has to delete. Passing an existing
  // one adds to it and returns the same pointer.
  vyCombinedContinue<Bits>* made = make_combinedContinue<Bits>(nullptr, &yes1);
  EXPECT_EQ(make_combinedContinue(made, &yes2), made);
  EXPECT_TRUE((*made)(pop));
  EXPECT_EQ(yes1.calls, 1);
  EXPECT_EQ(yes2.calls, 1);
  EXPECT_EQ(made->className(), "vyCombinedContinue");
  delete made;
}

TEST(PeriodicContinue, FalseOnEveryPeriodthCall) {
  vyPop<Bits> pop = makeBits({1});
  vyPeriodicContinue<Bits> every(1);
  EXPECT_EQ(ask(every, pop, 3), Answers({false, false, false}));
  vyPeriodicContinue<Bits> third(3);
  std::string out;
  EXPECT_EQ(ask(third, pop, 6, &out), Answers({true, true, false, true, true, false}));
  EXPECT_EQ(out, "");
  EXPECT_EQ(third.className(), "vyContinue");
  // A period of 0 has no meaningful stopping call and is refused at construction.
  EXPECT_THROW(vyPeriodicContinue<Bits>(0), std::logic_error);
}

// One test only: the handler is process-wide and can be installed once.
TEST(CtrlCContinue, StopsAfterSigintOrSigquitAndIsOnePerProcess) {
  vyPop<Bits> pop = makeBits({1});
  vyCtrlCContinue<Bits> ctrlc;
  EXPECT_TRUE(existCtrlCContinue);
  EXPECT_TRUE(ctrlc(pop));
  EXPECT_TRUE(ctrlc(pop));
  // raise returns only after the handler has run, so the next call is certain to see the flag.
  std::raise(SIGINT);
  EXPECT_FALSE(ctrlc(pop));
  EXPECT_FALSE(ctrlc(pop));
  try {
    // ctrlc is still alive here, so a second instance must be refused.
    vyCtrlCContinue<Bits> second;
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "A signal handler for Ctrl C is already defined!\n");
  }
  // The flag stays set until it is cleared, as the two false answers above show. Clearing it lets
  // the same object go on.
  arret_demande = 0;
  EXPECT_TRUE(ctrlc(pop));
  std::raise(SIGQUIT);
  EXPECT_FALSE(ctrlc(pop));

  // A criterion polled on another thread (a runner's) sees the flag that the
  // handler set on this one.
  arret_demande = 0;
  // Holds back the signal until the runner has started. The flag isn't cleared while the runner
  // polls, so its loop ends; if it never saw the flag, the join would hang.
  std::atomic<bool> polling(false);
  std::thread runner([&] {
    polling = true;
    while (ctrlc(pop)) std::this_thread::yield();
  });
  while (!polling) std::this_thread::yield();
  std::raise(SIGINT);
  runner.join();
  EXPECT_FALSE(ctrlc(pop));
}

// Once an interrupt has asked the run to stop, a second one ends the
// process at once, by that signal.
TEST(CtrlCContinueDeathTest, SecondSignalEndsTheProcess) {
  for (int sig : {SIGINT, SIGQUIT}) {
    EXPECT_EXIT(
        {
          struct rlimit noCore;
          noCore.rlim_cur = noCore.rlim_max = 0;
          setrlimit(RLIMIT_CORE, &noCore);
          vyPop<Bits> pop = makeBits({1});
          std::unique_ptr<vyCtrlCContinue<Bits>> own;
          if (!existCtrlCContinue) own.reset(new vyCtrlCContinue<Bits>);
          arret_demande = 0;
          std::raise(sig);
          if (own ? (*own)(pop) : arret_demande == 0) std::_Exit(2);
          std::raise(sig);
          std::_Exit(0);
        },
        testing::KilledBySignal(sig), "")
        << sig;
  }
}

}  // namespace
