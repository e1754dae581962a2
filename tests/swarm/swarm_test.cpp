// Particles, the linear topology, the moves, the synchronous loop (against a
// hand-written loop), and the swarm's migration selection and replacement.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "evolution.h"
#include "fixture.h"
#include "pso_reference.h"

// A set-up prints as its swarm (gtest would otherwise dump its bytes, the
// objective's address included). Beside PsoSetup's namespace, for gtest to find.
void PrintTo(const PsoSetup& p, std::ostream* os)
{
  *os << p.particles << " x " << p.dim << "-D " << (p.objective == minusRosenbrock ? "-Rosenbrock" : "-sphere")
      << ", blocks of " << p.block << ", w " << p.weight << ", c1 " << p.c1 << ", c2 " << p.c2;
}

namespace {

// Small hand-made swarms drive the particle, the topology, the moves and the migration operators
// one at a time, and then together in the synchronous loop. The helpers give most particles their
// own index as position, so a best that a topology returns tells by its position which particle it
// came from. A topology must be set up with a swarm before a velocity update or a global best can
// use it. Tests with random draws repeat them from the same seed in the same order and compare
// results exactly, so a changed draw order or a regrouped sum makes them fail.
typedef vyRealParticle<double> Particle;
typedef vyPop<Particle> Swarm;

std::string text(const vyPrintable& o)
{
  std::ostringstream os;
  o.printOn(os);
  return os.str();
}

// Current and best fitness are separate arguments, so a test can make the two disagree and see
// which one an operator goes by. The best positions start as a copy of the positions.
Particle particle(std::vector<double> positions, double fitness, double best)
{
  Particle p;
  // Sizes the best positions and velocities along with the positions, so the writes to
  // bestPositions below stay in range.
  p.resize(positions.size());
  for (unsigned j = 0; j < positions.size(); ++j)
  {
    p[j] = positions[j];
    p.bestPositions[j] = positions[j];
  }
  p.fitness(fitness);
  p.best(best);
  return p;
}

// Particle i has the one position i and the given current fitness.
Swarm swarmOf(const std::vector<double>& fitnesses)
{
  Swarm s;
  for (unsigned i = 0; i < fitnesses.size(); ++i)
    s.push_back(particle({double(i)}, fitnesses[i], fitnesses[i]));
  return s;
}

TEST(Particle, DefaultFitnessesAndAccessors)
{
  Particle p;
  EXPECT_EQ(p.className(), "vyRealParticle");
  EXPECT_EQ(p.size(), 0u);
  EXPECT_TRUE(p.invalid());
  EXPECT_EQ(p.best(), 0) << "a new particle has a valid best of 0";
  expectThrowText<std::runtime_error>([&] { p.fitness(); }, "invalid fitness in PO");
  p.fitness(-3);
  p.best(-1);
  p.invalidate();
  EXPECT_TRUE(p.invalid());
  EXPECT_EQ(p.best(), -1) << "invalidate leaves the best memory";
  PO<double> base;
  EXPECT_EQ(base.className(), "PO");
  p.resize(3);
  EXPECT_EQ(p.bestPositions.size(), 3u);
  EXPECT_EQ(p.velocities.size(), 3u);
}

TEST(Particle, SortsByBestFitnessWhateverTheCurrentOne)
{
  Swarm s;
  s.push_back(particle({0}, 100, -5));
  s.push_back(particle({1}, -100, 7));
  s.push_back(particle({2}, 0, 1));
  // Best fitnesses -5, 7 and 1 give the order 1, 2, 0. Sorting by the current ones, 100, -100 and
  // 0, would give 0, 2, 1.
  s.sort();
  EXPECT_EQ(s[0][0], 1);
  EXPECT_EQ(s[1][0], 2);
  EXPECT_EQ(s[2][0], 0);
  EXPECT_TRUE(s[2] < s[0]);
}

TEST(Particle, TextFormReadsBack)
{
  Particle p = particle({1, 0.5}, 3, -0.25);
  p.velocities = {9, 9};
  EXPECT_EQ(text(p), "-0.25  2 1 0.5 ");
  std::istringstream is(text(p) + " INVALID  1 7 ");
  Particle a, b;
  a.readFrom(is);
  b.readFrom(is);
  ASSERT_TRUE(is);
  EXPECT_EQ(a.best(), -0.25);
  EXPECT_EQ(a.bestPositions, (std::vector<double>{1, 0.5}));
  EXPECT_EQ(std::vector<double>(a.begin(), a.end()), (std::vector<double>{0, 0}));
  EXPECT_EQ(a.velocities, (std::vector<double>{0, 0}));
  EXPECT_TRUE(a.invalid());
  EXPECT_THROW(b.best(), std::runtime_error);
  EXPECT_EQ(b.bestPositions, (std::vector<double>{7}));
  EXPECT_EQ(text(b), "INVALID  1 7 ");

  // A population of particles reads back whole.
  Swarm s;
  s.push_back(p);
  s.push_back(particle({2}, 1, 4));
  std::istringstream ps(text(s));
  Swarm back;
  back.readFrom(ps);
  ASSERT_TRUE(ps);
  EXPECT_EQ(text(back), text(s));

  // Best fitness and best positions in full: they read back to the same
  // doubles.
  Particle exact = particle({0.1 + 0.2, 1.0 / 3}, 1, -2.0 / 3);
  EXPECT_EQ(text(exact), "-0.6666666666666666  2 0.30000000000000004 0.3333333333333333 ");
  std::istringstream es(text(exact));
  Particle c;
  c.readFrom(es);
  EXPECT_EQ(c.best(), -2.0 / 3);
  EXPECT_EQ(c.bestPositions, exact.bestPositions);
}

// A failed read must set the stream's fail state and keep the old best of 2 and best position of
// 4. In "1 3 1 2" the best, the size and two positions convert before the text ends, so values may
// not go into the particle until the whole record has been read.
TEST(Particle, DamagedTextLeavesItUnchanged)
{
  const char* damaged[] = {
    "1 -2 5",       // negative size
    "1 99999999 1", // absurd size
    "1 3 1 2 x",    // a position that does not convert
    "1 3 1 2",      // text ends early
  };
  for (const char* t : damaged)
  {
    Particle p = particle({4}, 1, 2);
    std::istringstream is(t);
    p.readFrom(is);
    EXPECT_FALSE(is) << t;
    EXPECT_EQ(p.best(), 2) << t;
    EXPECT_EQ(p.bestPositions, std::vector<double>{4}) << t;
  }
}

// Neighbourhoods of a linear topology over a swarm, as printOn() prints them.
std::string hoods(unsigned n, unsigned s)
{
  vyLinearTopology<Particle> topology(s);
  topology.setup(swarmOf(std::vector<double>(n, 0.0)));
  // printOn() without a stream writes to standard output, so the text has to be captured around
  // the call.
  testing::internal::CaptureStdout();
  topology.printOn();
  return testing::internal::GetCapturedStdout();
}

TEST(LinearTopology, BlocksAndLeftovers)
{
  struct Case
  {
    unsigned n, s;
    const char* printed;
  };
  // 20 / 6 gives 3 blocks and leaves particles 18 and 19, which join the last block from the
  // highest index down, hence "19 18" at its end. 20 / 10 leaves none over, and 20 / 19 gives a
  // single block that also takes particle 19.
  const Case cases[] = {
    {20, 6, "{ 0 1 2 3 4 5 }\n{ 6 7 8 9 10 11 }\n{ 12 13 14 15 16 17 19 18 }\n"},
    {20, 10, "{ 0 1 2 3 4 5 6 7 8 9 }\n{ 10 11 12 13 14 15 16 17 18 19 }\n"},
    {20, 19, "{ 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 }\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hoods(c.n, c.s), c.printed) << c.n << "/" << c.s;

  vyLinearTopology<Particle> fresh(6);
  testing::internal::CaptureStdout();
  fresh.printOn();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nothing before setup";
}

TEST(LinearTopology, RefusesBlockSizesAndStaysUnset)
{
  // For five particles these are an empty block, a block as large as the swarm and a larger one.
  // The size must be at least 1 and below the swarm size.
  for (unsigned s : {0u, 5u, 9u})
  {
    vyLinearTopology<Particle> topology(s);
    expectThrowText<std::runtime_error>([&] { topology.setup(swarmOf({1, 2, 3, 4, 5})); },
                                        " Invalid neighborhood size in vyLinearTopology ");
    // The refused setup must not leave a half-built topology behind, so a query still gets the
    // same error as one before any setup.
    expectThrowText<std::logic_error>([&] { topology.best(0); }, "vyLinearTopology used before setup");
  }
  vySocialNeighborhood<Particle> hood;
  hood.put(4);
  // get() takes a place within the neighbourhood and returns the particle index stored there; with
  // one entry, place 1 is already out of range.
  EXPECT_EQ(hood.get(0), 4u);
  expectThrowText<std::runtime_error>([&] { hood.get(1); }, " Invalid indice in vySocialNeighborhood ");
}

TEST(LinearTopology, NeighbourhoodBestsByCurrentFitness)
{
  // Equal fitnesses: the first member stays the best.
  vyLinearTopology<Particle> flat(2);
  Swarm equal = swarmOf({1, 1, 1, 1});
  flat.setup(equal);
  EXPECT_EQ(flat.best(1)[0], 0);
  EXPECT_EQ(flat.best(3)[0], 2);

  vyLinearTopology<Particle> topology(3);
  // With block size 3 the blocks are {0, 1, 2} and {3, 4, 5, 6}. Their fitnesses 1, 5, 2 and 0, 0,
  // 4, 3 make particles 1 and 5 the block bests.
  Swarm s = swarmOf({1, 5, 2, 0, 0, 4, 3});
  topology.setup(s);
  EXPECT_EQ(topology.best(0)[0], 1);
  EXPECT_EQ(topology.best(6)[0], 5) << "6 joined the last block";
  // A second setup with another swarm changes nothing.
  topology.setup(swarmOf({0, 0, 0, 0, 0, 0, 0}));
  // Had the second setup taken effect, the equal fitnesses would have made particle 0 the best
  // here.
  EXPECT_EQ(topology.best(2)[0], 1);

  // Update: personal best first, then the block's best, a whole copy.
  Particle& p = s[3];
  p[0] = 42;
  p.fitness(7);
  topology.updateNeighborhood(p, 3);
  EXPECT_EQ(p.best(), 7);
  EXPECT_EQ(p.bestPositions[0], 42);
  EXPECT_EQ(topology.best(4)[0], 42);
  // The block's copy already holds the new personal best of 7, which shows that the personal best
  // is updated before the copy is taken.
  EXPECT_EQ(topology.best(4).best(), 7);
  p.fitness(8);
  p[0] = 43;
  topology.updateNeighborhood(p, 3);
  EXPECT_EQ(topology.best(5)[0], 43);
  // The block's best is a stored copy and not a reference to the particle, so it keeps fitness 8
  // when the particle itself falls to -1.
  p.fitness(-1);
  topology.updateNeighborhood(p, 3);
  EXPECT_EQ(p.best(), 8) << "a worse position is not remembered";
  EXPECT_EQ(topology.best(5).fitness(), 8);
}

// The search remembers the block it ended on: a copy, and a topology
// assigned over, must search their own blocks, not the original's, which are
// freed here before the copies are used (ASan sees a stale block).
TEST(LinearTopology, CopiesSearchTheirOwnBlocks)
{
  Swarm s = swarmOf({1, 5, 2, 0, 0, 4, 3});
  vyLinearTopology<Particle> assigned(2);
  auto original = std::make_unique<vyLinearTopology<Particle>>(3);
  original->setup(s);
  EXPECT_EQ(original->best(4)[0], 5) << "the search ends on the second block";
  vyLinearTopology<Particle> copy(*original);
  assigned = *original;
  original.reset();
  for (vyLinearTopology<Particle>* t : {&copy, &assigned})
  {
    EXPECT_EQ(t->best(5)[0], 5);
    EXPECT_EQ(t->best(0)[0], 1);
    EXPECT_EQ(t->best(6)[0], 5);
    // This raises the second block of one topology only. When the loop comes to the second
    // topology, best(5) must still give position 5; blocks shared between the two would give
    // position 3 there.
    s[3].fitness(9);
    t->updateNeighborhood(s[3], 3);
    EXPECT_EQ(t->best(4).fitness(), 9);
    s[3].fitness(0);
  }
}

TEST(LinearTopology, GlobalBestByBestFitnessLowestIndexOnTies)
{
  vyLinearTopology<Particle> topology(2);
  Swarm s;
  // Block bests by current fitness: 1 (best 4), 2 (best 9), 5 (best 9).
  s.push_back(particle({0}, 0, 50));
  s.push_back(particle({1}, 1, 4));
  s.push_back(particle({2}, 3, 9));
  s.push_back(particle({3}, 2, 70));
  s.push_back(particle({4}, 0, 0));
  s.push_back(particle({5}, 6, 9));
  topology.setup(s);
  // The blocks are {0, 1}, {2, 3} and {4, 5}, and only their bests compete. Particles 0 and 3 have
  // the higher best fitnesses, 50 and 70, but lose within their blocks on current fitness.
  // Particles 2 and 5 then tie at 9, and the lower index wins.
  EXPECT_EQ(topology.globalBest(s)[0], 2);
  qhPSOSelect<Particle> select(topology);
  // Comparing addresses shows that the selector returns the topology's own choice by reference and
  // not a copy.
  EXPECT_EQ(&select(s), &topology.globalBest(s));
  // The base's form over particle indices agrees.
  EXPECT_EQ(topology.vyTopology<Particle>::globalBest(s)[0], 2);
}

TEST(LinearTopology, MisuseThrowsLogicError)
{
  vyLinearTopology<Particle> topology(2);
  Swarm s = swarmOf({1, 2, 3, 4});
  expectThrowText<std::logic_error>([&] { topology.globalBest(s); }, "vyLinearTopology used before setup");
  expectThrowText<std::logic_error>([&] { topology.updateNeighborhood(s[0], 0); }, "vyLinearTopology used before setup");
  topology.setup(s);
  // Four particles have indices 0 to 3, so 4 is the first index that no block holds.
  expectThrowText<std::logic_error>([&] { topology.best(4); }, "no neighborhood holds particle 4 in vyLinearTopology");
  Swarm larger = swarmOf({1, 2, 3, 4, 5});
  expectThrowText<std::logic_error>([&] { topology.globalBest(larger); },
                                    "a swarm of 5 particles, larger than the 4 set up, in vyLinearTopology");
  // Fitness 99 beats the best of 1, so an update that reached particle 0 before the size check
  // would have raised its best.
  larger[0].fitness(99);
  EXPECT_THROW(topology.updateNeighborhood(larger), std::logic_error);
  EXPECT_EQ(larger[0].best(), 1) << "refused before any particle changed";
}

// A two-particle swarm set up in one block, for the moves.
struct Moves
{
  // Block size 1 gives each particle a neighbourhood of its own, 2 / 1 = 2 blocks. Particle 0's
  // block best is therefore its own stored copy at {0, 0}, not particle 1.
  Moves() : topology(1)
  {
    swarm.push_back(particle({0, 0}, 0, 0));
    swarm.push_back(particle({1, 1}, 1, 1));
    topology.setup(swarm);
  }
  vyLinearTopology<Particle> topology;
  Swarm swarm;
};

TEST(StandardVelocity, InertiaOnlyKeepsVelocitiesAndFlightMovesByThem)
{
  Moves m;
  double w = 1, c1 = 0, c2 = 0;
  vyRealVectorBounds vb(2, -1, 1), pb(2, -2, 2);
  vyStandardVelocity<Particle> velocity(m.topology, w, c1, c2, vb);
  vyStandardFlight<Particle> flight(pb);
  Particle& p = m.swarm[0];
  p.velocities = {0.5, -0.75};
  // Each step adds 0.5 and -0.75 to the position. The second coordinate would reach -2.25 in the
  // third step and is held at -2; the first would reach 2.5 in the fifth and is held at 2. The
  // flight clamps positions but leaves the velocities alone.
  const std::vector<double> expected[] = {{0.5, -0.75}, {1, -1.5}, {1.5, -2}, {2, -2}, {2, -2}};
  for (const std::vector<double>& x : expected)
  {
    velocity(p, 0);
    EXPECT_EQ(p.velocities, (std::vector<double>{0.5, -0.75}));
    flight(p);
    EXPECT_EQ(std::vector<double>(p.begin(), p.end()), x) << "stops on the position bounds";
    EXPECT_TRUE(p.invalid());
  }
}

TEST(StandardVelocity, FormulaDrawsAndClamps)
{
  Moves m;
  double w = 0.5, c1 = 2, c2 = 3;
  vyRealVectorBounds vb(2, -1, 1);
  vyStandardVelocity<Particle> velocity(m.topology, w, c1, c2, vb);
  EXPECT_EQ(&velocity.getTopology(), &m.topology);
  Particle& p = m.swarm[0];
  p.velocities = {0.1, 0.2};
  p.bestPositions = {0.2, -0.1};
  Replay replay(3);
  velocity(p, 0);
  // One pair of draws serves the whole particle, r1 before r2, and is not renewed for each
  // coordinate.
  const double r1 = replay.ref.uniform() * 2, r2 = replay.ref.uniform() * 3;
  const double g[2] = {m.topology.best(0)[0], m.topology.best(0)[1]};
  for (unsigned j = 0; j < 2; ++j)
  {
    const double v0 = j == 0 ? 0.1 : 0.2, b = j == 0 ? 0.2 : -0.1;
    // The grouping matters: floating-point addition is not associative, and the comparison below
    // is exact. The zeros are the particle's current position.
    double v = (0.5 * v0 + r1 * (b - 0)) + r2 * (g[j] - 0);
    v = std::min(1.0, std::max(-1.0, v));
    EXPECT_EQ(p.velocities[j], v) << "coordinate " << j;
  }
  replay.expectInStep();

  // The weight is the caller's, read at every update: a huge one hits both clamps.
  w = 1000;
  c1 = c2 = 0;
  p.velocities = {1, -1};
  velocity(p, 0);
  EXPECT_EQ(p.velocities, (std::vector<double>{1, -1}));
}

TEST(StandardVelocity, RefusesCoefficientsThatAreNotFinite)
{
  Moves m;
  vyRealVectorBounds vb(2, -1, 1);
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity(), one = 1;
  // In each case one coefficient is bad and the other two are 1, so the message must name the
  // right one.
  expectThrowText<std::invalid_argument>([&] { vyStandardVelocity<Particle>(m.topology, nan, one, one, vb); },
                                         "vyStandardVelocity: weight must be a finite number, while a value of nan was detected");
  expectThrowText<std::invalid_argument>([&] { vyStandardVelocity<Particle>(m.topology, one, inf, one, vb); },
                                         "vyStandardVelocity: c1 must be a finite number, while a value of inf was detected");
  expectThrowText<std::invalid_argument>([&] { vyStandardVelocity<Particle>(m.topology, one, one, -inf, vb); },
                                         "vyStandardVelocity: c2 must be a finite number, while a value of -inf was detected");
}

TEST(StandardVelocity, KeepsItsOwnBoundsAndGrowsThemToTheParticle)
{
  Moves m;
  double w = 1, c1 = 0, c2 = 0;
  std::unique_ptr<vyRealVectorBounds> vb(new vyRealVectorBounds(1, -0.5, 0.5));
  vyStandardVelocity<Particle> velocity(m.topology, w, c1, c2, *vb);
  // The bounds are destroyed before the first update, so the velocity must work from its own copy.
  // The coefficients differ: they are read from the caller's variables, which must outlive it.
  vb.reset();
  Particle& p = m.swarm[0];
  p.velocities = {3, -3};
  velocity(p, 0);
  EXPECT_EQ(p.velocities, (std::vector<double>{0.5, -0.5})) << "the second coordinate repeats the first's bounds";
}

// The flight's bounds are the caller's, who may give them new values between
// passes. Two assignments free the first intervals and may build the last
// ones at their addresses, so a flight that knew its bounds by address kept
// the first limits. Sanitizer builds do not reuse freed memory at once, so
// the second case replaces an interval at its own address outright.
TEST(StandardFlight, FollowsBoundsGivenNewValuesBetweenPasses)
{
  Swarm swarm;
  swarm.push_back(particle({0}, 0, 0));
  vyRealVectorBounds bounds(1, -10, 10);
  vyStandardFlight<Particle> flight(bounds);
  swarm[0].velocities = {5};
  flight.apply(swarm);
  // The position starts at 0 with velocity 5, so each pass in this test aims for 5: the first
  // limits let it through, and the later ones cut it to 2 and to 3.
  ASSERT_EQ(swarm[0][0], 5);

  bounds = vyRealVectorBounds(1, -1, 1);
  bounds = vyRealVectorBounds(1, -2, 2);
  swarm[0][0] = 0;
  flight.apply(swarm);
  EXPECT_EQ(swarm[0][0], 2) << "after two assignments";

  vyRealBounds* slot = bounds[0];
  // Destroying the interval by hand and building the new one in the same storage keeps the pointer
  // held by bounds valid, while the limits behind it change.
  slot->~vyRealBounds();
  new (slot) vyRealInterval(-3, 3);
  swarm[0][0] = 0;
  flight.apply(swarm);
  EXPECT_EQ(swarm[0][0], 3) << "an interval replaced at the same address";
}

TEST(SwarmInit, VelocitiesBestsAndTopology)
{
  Replay replay(31);
  vyUniformGenerator<double> posGen(-2, 2), veloGen(-1, 1);
  vyInitFixedLength<Particle> posInit(3, posGen);
  vyVelocityInitFixedLength<Particle> veloInit(3, veloGen);
  EXPECT_EQ(veloInit.className(), "vyVelocityInit");
  vyFirstIsBestInit<Particle> bestInit;
  PsoObjectiveEval eval(minusSphere);
  vyPopLoopEval<Particle> popEval(eval);
  vyLinearTopology<Particle> topology(2);
  Swarm swarm;
  // The positions are drawn here, before the initializer exists, so they take the first 4 * 3 = 12
  // draws after the seeding.
  swarm.append(4, posInit);
  for (const Particle& p : swarm)
  {
    EXPECT_TRUE(p.invalid());
    EXPECT_EQ(p.velocities, std::vector<double>(3, 0.0));
  }
  vyInitializer<Particle> init(popEval, veloInit, bestInit, topology, swarm);
  EXPECT_EQ(init.className(), "vyInitializer");
  init();
  for (unsigned i = 0; i < 4; ++i)
  {
    const Particle& p = swarm[i];
    for (unsigned j = 0; j < 3; ++j)
      EXPECT_EQ(p[j], -2 + replay.ref.uniform(4.0));
    EXPECT_EQ(p.bestPositions, std::vector<double>(p.begin(), p.end()));
    EXPECT_EQ(p.best(), p.fitness());
    EXPECT_EQ(p.fitness(), minusSphere(p.data(), 3));
  }
  // The velocities need a second pass: they are drawn for the whole swarm after the 12 positions,
  // not particle by particle along with them.
  for (unsigned i = 0; i < 4; ++i)
    for (unsigned j = 0; j < 3; ++j)
      EXPECT_EQ(swarm[i].velocities[j], -1 + replay.ref.uniform(2.0));
  replay.expectInStep();
  // An unset topology would throw here, so this shows that the initializer also set up the
  // topology.
  EXPECT_NO_THROW(topology.best(3));

  Particle unevaluated(2);
  // The first best is taken from the current fitness, so a particle must be evaluated before this
  // step.
  expectThrowText<std::runtime_error>([&] { bestInit(unevaluated); }, "invalid fitness in PO");
}

// The library's swarm and the hand-written loop, from one seed.
class SameAsHandLoop : public testing::TestWithParam<PsoSetup>
{
};

TEST_P(SameAsHandLoop, BitIdentical)
{
  const PsoSetup setup = GetParam();
  for (unsigned generations : {1u, 7u})
  {
    // The seed must be set before the swarm is built, because the constructor already draws the
    // positions. The same holds for the reference below.
    vy::rng.reseed(2024);
    LibraryPso library(setup, generations);
    library.run();
    const PsoState got = library.state();
    // One more draw marks how far the library's run moved the generator. The reference must yield
    // the same value next, even if the states already agree.
    const uint32_t next = vy::rng.rand();
    vy::rng.reseed(2024);
    ReferencePso reference(setup);
    reference.run(generations);
    EXPECT_TRUE(got == reference.state()) << generations << " generation(s)";
    EXPECT_EQ(vy::rng.rand(), next) << "draw counts differ";
  }
}

PsoSetup setupOf(unsigned n, unsigned d, unsigned s, PsoObjective f, double w, double c1, double c2)
{
  PsoSetup p;
  p.particles = n;
  p.dim = d;
  p.block = s;
  p.objective = f;
  p.weight = w;
  p.c1 = c1;
  p.c2 = c2;
  return p;
}

// 20 and 200 particles in blocks of 6 leave two for the last block, and 7 in blocks of 3 leave
// one. With c1 and c2 at 0 the draws no longer move a particle, but the reference still makes
// them, so the library must too.
INSTANTIATE_TEST_SUITE_P(Swarms, SameAsHandLoop,
                         testing::Values(setupOf(20, 2, 6, minusRosenbrock, 1, 0.5, 2),
                                         setupOf(20, 10, 6, minusSphere, 0.7, 1.5, 1.5),
                                         setupOf(7, 3, 3, minusSphere, 1, 0, 0),
                                         setupOf(200, 10, 6, minusSphere, 0.9, 2, 2)));

// Counts its calls and stops at once.
class StopAtOnce : public vyContinue<Particle>
{
public:
  bool operator()(const vyPop<Particle>&) override
  {
    ++calls;
    return false;
  }
  int calls = 0;
};

// Throws from the n-th evaluation on.
class FailingEval : public vyEvalFunc<Particle>
{
public:
  explicit FailingEval(int n) : n(n) {}
  void operator()(Particle& p) override
  {
    // With n = 2 the first call counts down to 1 and sets a fitness, and the second reaches 0. The
    // throw comes from reading the fitness of a new particle, which is invalid, so the error text
    // is the library's own.
    if (--n <= 0)
      p.fitness(Particle().fitness());
    p.fitness(1);
  }
  int n;
};

// The two-particle swarm moved by inertia alone (w = 1, c1 = c2 = 0), evaluated
// by eval, in a loop without initialisation that stops after one generation.
struct InertiaLoop : Moves
{
  explicit InertiaLoop(vyEvalFunc<Particle>& eval)
    : popEval(eval), velocity(topology, w, c, c, vb), flight(pb), pso(noInit, stop, popEval, velocity, flight)
  {
  }
  StopAtOnce stop;
  vyPopLoopEval<Particle> popEval;
  vyInitializerBase<Particle> noInit;
  // Members are built in the order of their declaration, so the coefficients and bounds must stay
  // above velocity, which checks at construction that its coefficients are finite. The loop comes
  // last because it is built from the members above it.
  double w = 1, c = 0;
  vyRealVectorBounds vb{2, -1, 1}, pb{2, -5, 5};
  vyStandardVelocity<Particle> velocity;
  vyStandardFlight<Particle> flight;
  vySyncEasyPSO<Particle> pso;
};

TEST(SyncEasyPSO, OneGenerationWhenTheCriterionStopsAtOnce)
{
  PsoSetup setup;
  vy::rng.reseed(5);
  LibraryPso library(setup, 1);
  library.run();
  vy::rng.reseed(5);
  ReferencePso reference(setup);
  reference.run(1);
  EXPECT_TRUE(library.state() == reference.state());

  PsoObjectiveEval eval(minusSphere);
  InertiaLoop m(eval);
  m.swarm[0].velocities = {0.25, 0.5};
  m.pso(m.swarm);
  // The criterion is asked after a generation, not before the first, so stopping at once still
  // moves particle 0 from {0, 0} by its velocity.
  EXPECT_EQ(m.stop.calls, 1);
  EXPECT_EQ(std::vector<double>(m.swarm[0].begin(), m.swarm[0].end()), (std::vector<double>{0.25, 0.5}));
  // The flight invalidates the fitness, so a valid one here means that the loop evaluated the
  // particle after moving it.
  EXPECT_FALSE(m.swarm[0].invalid());
}

TEST(SyncEasyPSO, ErrorsGetTheLoopsName)
{
  PsoSetup setup;
  setup.particles = 6;
  // A block as large as the swarm is refused only when run() initialises the topology, so
  // construction succeeds and the error passes through the loop. The loop appends its name to a
  // message that already ends in a space, which explains the double space.
  setup.block = 6;
  LibraryPso sized(setup, 3);
  expectThrowText<std::runtime_error>([&] { sized.run(); },
                                      " Invalid neighborhood size in vyLinearTopology  in vySyncEasyPSO");

  FailingEval eval(2);
  InertiaLoop m(eval);
  expectThrowText<std::runtime_error>([&] { m.pso(m.swarm); }, "invalid fitness in PO in vySyncEasyPSO");
}

TEST(WorstPositionReplacement, Cases)
{
  struct Case
  {
    const char* what;
    std::vector<double> swarmBests;
    std::vector<double> immigrantBests;
    int receiver; // -1: nothing changes
  };
  // In the first case the worst best is -2 at index 1, and 4 beats it. An immigrant must be
  // strictly better, and of equal worst particles the lowest index receives. In the fifth case the
  // first immigrant's 0 does not beat 1, and the 100 behind it is not looked at.
  const Case cases[] = {
    {"better immigrant replaces the worst", {3, -2, 5}, {4}, 1},
    {"equal to the worst changes nothing", {3, -2, 5}, {-2}, -1},
    {"worse changes nothing", {3, -2, 5}, {-9}, -1},
    {"first of two equal worst ones", {0, -4, 2, -4}, {1}, 1},
    {"only the first immigrant counts", {1, 2}, {0, 100}, -1},
    {"empty immigrant population", {1, 2}, {}, -1},
    {"empty swarm", {}, {5}, -1},
  };
  for (const Case& c : cases)
  {
    Swarm swarm, immigrants;
    for (unsigned i = 0; i < c.swarmBests.size(); ++i)
      swarm.push_back(particle({double(i), 0}, -50, c.swarmBests[i]));
    for (double b : c.immigrantBests)
      immigrants.push_back(particle({7, 8}, 1000, b));
    const Swarm before = swarm;
    // The immigrants' current fitness of 1000 must play no part, since the best fitness decides.
    // The receiver takes over the best fitness and best positions but keeps its own current
    // position and its fitness of -50.
    qhWorstPositionReplacement<Particle>()(swarm, immigrants);
    for (unsigned i = 0; i < swarm.size(); ++i)
    {
      const Particle& got = swarm[i];
      const bool receives = int(i) == c.receiver;
      EXPECT_EQ(got.best(), receives ? c.immigrantBests[0] : before[i].best()) << c.what << ", particle " << i;
      EXPECT_EQ(got.bestPositions, receives ? std::vector<double>({7, 8}) : before[i].bestPositions) << c.what;
      EXPECT_EQ(std::vector<double>(got.begin(), got.end()), std::vector<double>(before[i].begin(), before[i].end()));
      EXPECT_EQ(got.fitness(), -50) << c.what;
    }
  }
}

TEST(WorstPositionReplacement, RefusalsLeaveTheSwarmUnchanged)
{
  Swarm swarm;
  swarm.push_back(particle({0, 0}, 0, 1));
  swarm.push_back(particle({1, 1}, 0, -1));
  Swarm wrongSize;
  wrongSize.push_back(particle({1, 2, 3}, 0, 10));
  qhWorstPositionReplacement<Particle> replace;
  // A best of 10 would beat the worst particle's -1, so the number of coordinates is what stops
  // this replacement.
  expectThrowText<std::runtime_error>([&] { replace(swarm, wrongSize); },
                                      "an immigrant of 3 best positions for a swarm of particles of 2 in "
                                      "qhWorstPositionReplacement");
  Swarm noBest;
  noBest.push_back(particle({1, 2}, 0, 10));
  // Reading INVALID takes away the valid best while the size stays at 2, so the size fits and the
  // refusal comes from the best fitness.
  std::istringstream is("INVALID 2 1 2");
  noBest[0].readFrom(is);
  expectThrowText<std::runtime_error>([&] { replace(swarm, noBest); }, "invalid best fitness in PO");
  // Particle 1 has the worst best and would have been the receiver in both attempts, so checking
  // it once covers both.
  EXPECT_EQ(swarm[1].best(), -1);
  EXPECT_EQ(swarm[1].bestPositions, (std::vector<double>{1, 1}));
}

} // namespace
