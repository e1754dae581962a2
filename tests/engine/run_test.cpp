#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine_problem.h"

namespace {

const unsigned kBits = 24;
const unsigned kPop = 12;

std::string textOf(const vyPersistent& p) {
  std::ostringstream os;
  p.printOn(os);
  return os.str();
}

// The whole algorithm for the bit-string problem, around a given criterion.
struct EaSetup {
  explicit EaSetup(double crossRate = 0.7, double mutRate = 0.3)
      : counter(eval, "Eval. "), select(tournament), sga(cross, crossRate, flip, mutRate) {}

  // Runs the loop with `cont` and returns what it wrote on standard output.
  std::string operator()(vyContinue<Bits>& cont, vyPop<Bits>& pop) {
    vyEasyEA<Bits> ea(cont, counter, select, sga, replace);
    testing::internal::CaptureStdout();
    ea(pop);
    return testing::internal::GetCapturedStdout();
  }

  // The order of these members matters: they are constructed from top to bottom, and `counter`,
  // `select` and `sga` are built on members declared above them.
  OneMaxEval eval;
  vyEvalFuncCounter<Bits> counter;
  Tournament tournament;
  SelectAll select;
  OnePointCross cross;
  BitFlip flip;
  vySGATransform<Bits> sga;
  Generational replace;
};

vyPop<Bits> seededPop(uint32_t seed) {
  // Must come before the population is built, and leaves the generator in a known state for the
  // run that follows.
  vy::rng.reseed(seed);
  BitsInit init(kBits);
  return vyPop<Bits>(kPop, init);
}

TEST(EndToEnd, StopsOnEachCriterionWithItsLine) {
  enum Kind { Gen, Eval, Fit, Steady };
  struct Case {
    Kind kind;
    std::string line;
  };
  const Case cases[] = {
      {Gen, "STOP in vyGenContinue: Reached maximum number of generations [4/4]\n"},
      {Eval, "STOP in vyEvalContinue: Reached maximum number of evaluations [60]\n"},
      {Fit, "STOP in vyFitContinue: Best fitness has reached "},
      {Steady, "STOP in vySteadyFitContinue: Done 3 generations without improvement\n"},
  };
  for (const Case& c : cases) {
    vyPop<Bits> pop = seededPop(5);
    EaSetup run;
    // For the other kinds this is only a safety net, high enough for the tested criterion to stop
    // the run first.
    vyGenContinue<Bits> safety(c.kind == Gen ? 4 : 100000);
    // Keeps anything this constructor prints out of the test log. It has to end before run()
    // starts its own capture, since googletest allows one capture of standard output at a time.
    testing::internal::CaptureStdout();
    vyEvalContinue<Bits> evals(run.counter, 60);
    testing::internal::GetCapturedStdout();
    vyFitContinue<Bits> fit(kBits - 6);
    vySteadyFitContinue<Bits> steady(2, 3);
    vyCombinedContinue<Bits> cont(safety);
    if (c.kind == Eval) cont.add(evals);
    if (c.kind == Fit) cont.add(fit);
    if (c.kind == Steady) cont.add(steady);
    std::string out = run(cont, pop);
    EXPECT_NE(out.find(c.line), std::string::npos) << c.line << " in:\n" << out;
    EXPECT_EQ(out.find("STOP in vyGenContinue"), c.kind == Gen ? out.find(c.line) : std::string::npos)
        << "stopped by the safety limit instead:\n" << out;
    if (c.kind == Eval) {
      // The criterion is asked between generations, so the count can pass 60: from 59, a
      // generation of 12 offspring could take it to 71.
      EXPECT_GE(run.counter.value(), 60u);
    }
    if (c.kind == Fit) {
      EXPECT_GE(vyBestFitnessOf(pop, "test"), kBits - 6);
    }
  }
}

TEST(EndToEnd, CounterCountsOnlyChangedIndividuals) {
  {
    vyPop<Bits> pop = seededPop(2);
    EaSetup run(0.0, 0.0);  // copies only: nothing changes after the first evaluation
    vyGenContinue<Bits> gens(6);
    run(gens, pop);
    EXPECT_EQ(run.counter.value(), kPop);
    EXPECT_EQ(run.eval.calls, kPop);
  }
  {
    vyPop<Bits> pop = seededPop(2);
    EaSetup run(0.5, 0.2);
    vyGenContinue<Bits> gens(6);
    run(gens, pop);
    EXPECT_EQ(run.counter.value(), run.eval.calls);
    EXPECT_GT(run.counter.value(), kPop);
    // Seven rounds of 12, the initial one and six generations, would make 84. Offspring that
    // neither operator changed keep their fitness and stay uncounted.
    EXPECT_LT(run.counter.value(), kPop * 7);
  }
}

TEST(EndToEnd, SameSeedSameRun) {
  std::string first;
  for (int i = 0; i < 2; ++i) {
    vyPop<Bits> pop = seededPop(99);
    EaSetup run;
    vyGenContinue<Bits> gens(8);
    run(gens, pop);
    if (i == 0) {
      first = textOf(pop);
    } else {
      EXPECT_EQ(textOf(pop), first);
    }
  }
  vyPop<Bits> other = seededPop(100);
  EaSetup run;
  vyGenContinue<Bits> gens(8);
  run(gens, other);
  EXPECT_NE(textOf(other), first);
}

TEST(EndToEnd, CheckpointSavedStateContinuesLikeAnUninterruptedRun) {
  const std::string dir = "engine_run_resume";
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(testDirRes(dir, true));

  // Uninterrupted: 10 generations, saving the state every 5.
  std::string uninterrupted;
  {
    const char* argv[] = {"prog"};
    vyParser parser(1, const_cast<char**>(argv));
    vyPop<Bits> pop = seededPop(1234);
    vyState state;
    state.registerObject(parser);
    state.registerObject(pop);
    state.registerObject(vy::rng);
    EaSetup run;
    vyGenContinue<Bits> gens(10);
    vyCheckPoint<Bits> cp(gens);
    vyIncrementorParam<unsigned> gen("Gen.");
    // Saves at generations 5 and 10, with the number in the file name; the second half of this
    // test starts from generations5.sav.
    vyCountedStateSaver saver(state, 5, 0, true, dir + "/generations", "sav");
    cp.add(gen);
    cp.add(saver);
    run(cp, pop);
    EXPECT_EQ(gen.value(), 10u);
    uninterrupted = textOf(pop);
  }

  // A fresh start from the state saved after generation 5, without the parser.
  vy::rng.reseed(1);
  vyPop<Bits> pop;
  vyState state;
  state.registerObject(pop);
  state.registerObject(vy::rng);
  // Nothing may draw from vy::rng between this load and the run, or the two runs would part. The
  // file also has a parser section, which no object here takes.
  state.load(dir + "/generations5.sav");
  ASSERT_EQ(pop.size(), kPop);
  EaSetup run;
  // The new criterion counts from zero, so it gets the 5 generations that remain of 10.
  vyGenContinue<Bits> gens(5);
  run(gens, pop);
  EXPECT_EQ(textOf(pop), uninterrupted);
  std::filesystem::remove_all(dir);
}

// A real genome whose genes move by Gaussian steps: its state holds genes,
// fitnesses, a parameter and the generator's spare normal draw that no
// six-digit text keeps.
typedef vyReal<double> RealGenome;

class Sphere : public vyEvalFunc<RealGenome> {
 public:
  void operator()(RealGenome& g) override {
    double s = 0;
    for (double x : g) s += x * x;
    g.fitness(-s);
  }
};

class GaussianStep : public vyMonOp<RealGenome> {
 public:
  explicit GaussianStep(const double& sigma) : sigma(sigma) {}
  bool operator()(RealGenome& g) override {
    for (double& x : g) x += sigma * vy::rng.normal();
    return true;
  }
  const double& sigma;
};

// Runs the real-valued algorithm for `gens` generations with the sigma of
// `parser`, saving the state every `saveEvery` generations into dir.
void runReal(vyParser& parser, vyPop<RealGenome>& pop, unsigned gens, unsigned saveEvery,
             const std::string& dir) {
  const double& sigma = parser.createParam(0.1, "sigma", "Mutation step").value();
  vyState state;
  state.registerObject(parser);
  state.registerObject(pop);
  state.registerObject(vy::rng);
  Sphere eval;
  vyDetTournamentSelect<RealGenome> tournament(2);
  vySelectMany<RealGenome> select(tournament);
  vySegmentCrossover<RealGenome> cross(0.5);
  GaussianStep step(sigma);
  vySGATransform<RealGenome> sga(cross, 0.5, step, 1.0);
  vyPlusReplacement<RealGenome> replace;
  vyGenContinue<RealGenome> stop(gens);
  vyCheckPoint<RealGenome> cp(stop);
  vyCountedStateSaver saver(state, saveEvery, 0, false, dir + "/generations", "sav");
  cp.add(saver);
  vyEasyEA<RealGenome> ea(cp, eval, select, sga, replace);
  ea(pop);
}

// k saved generations plus m more, restarted from the state file (the
// parameters read back through the parser), end exactly where k + m end.
// Genes drawn over a width of 1e300 and moved by steps of 1e300 make every
// fitness overflow to -inf, which the state holds and must read back.
TEST(EndToEnd, RealGenomeRestartEndsWhereTheUninterruptedRunEnds) {
  const std::string dir = "engine_run_real_resume";
  struct Case {
    double width, sigma;
  };
  for (const Case c : {Case{2.0, 0.0123456789012}, Case{1e300, 1e300}}) {
    const double sigma = c.sigma;
    const std::string option = "--sigma=" + vyParamText::write(sigma, true);
    SCOPED_TRACE(option);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(testDirRes(dir, true));
    // 11 individuals of 3 genes draw 33 normals a generation: after an odd
    // number of generations the generator holds a spare one.
    const unsigned k = 7, m = 6;
    std::string uninterrupted;
    {
      const char* argv[] = {"prog", option.c_str()};
      vyParser parser(2, argv);
      vy::rng.reseed(77);
      vyPop<RealGenome> pop;
      for (int i = 0; i < 11; ++i) {
        RealGenome g(3);
        for (double& x : g) x = vy::rng.uniform(c.width) - c.width / 2;
        Sphere()(g);
        pop.push_back(g);
      }
      runReal(parser, pop, k + m, k, dir);
      uninterrupted = textOf(pop);
    }
    ASSERT_TRUE(std::filesystem::exists(dir + "/generations7.sav"));
    if (c.width > 2) {
      EXPECT_NE(uninterrupted.find("-inf "), std::string::npos) << uninterrupted;
    }

    vy::rng.reseed(1);
    const std::string at = "@" + dir + "/generations7.sav";
    const char* argv[] = {"prog", at.c_str()};
    vyParser parser(2, argv);
    vyPop<RealGenome> pop;
    {
      vyState state;
      state.registerObject(pop);
      state.registerObject(vy::rng);
      ASSERT_NO_THROW(state.load(dir + "/generations7.sav"));
    }
    ASSERT_EQ(pop.size(), 11u);
    runReal(parser, pop, m, 1000, dir + "/unused");
    const vyParam* sigmaRead = parser.getParamWithLongName("sigma");
    ASSERT_NE(sigmaRead, nullptr);
    EXPECT_EQ(dynamic_cast<const vyValueParam<double>&>(*sigmaRead).value(), sigma);
    EXPECT_EQ(textOf(pop), uninterrupted);
  }
  std::filesystem::remove_all(dir);
}

// Sends itself SIGINT once it has done a given number of evaluations.
class InterruptingEval : public vyEvalFunc<Bits> {
 public:
  explicit InterruptingEval(unsigned at) : at(at) {}
  void operator()(Bits& b) override {
    inner(b);
    // Equality makes the signal come once. std::raise returns after the handler has run, so the
    // evaluation then goes on normally.
    if (++calls == at) std::raise(SIGINT);
  }
  OneMaxEval inner;
  unsigned at;
  unsigned calls = 0;
};

TEST(EndToEnd, InterruptStopsTheRun) {
  vyPop<Bits> pop = seededPop(8);
  InterruptingEval eval(kPop + 3);  // during the first generation's offspring
  Tournament tournament;
  SelectAll select(tournament);
  OnePointCross cross;
  BitFlip flip;
  // Both rates are 1, so all offspring change and need evaluating: 12 at the start plus 12 make
  // the 24 expected below.
  vySGATransform<Bits> sga(cross, 1.0, flip, 1.0);
  Generational replace;
  // Must exist before the loop runs: without a handler in place, SIGINT would end the test
  // program.
  vyCtrlCContinue<Bits> ctrlc;
  vyGenContinue<Bits> safety(1000);
  vyCheckPoint<Bits> cp(safety);
  cp.add(ctrlc);
  vyEasyEA<Bits> ea(cp, eval, select, sga, replace);
  ea(pop);
  EXPECT_EQ(safety.value(), 1u) << "the run ends with the generation in which the signal came";
  EXPECT_EQ(eval.calls, 2 * kPop);
}

}  // namespace
