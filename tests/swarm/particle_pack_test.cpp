// Particles through the message buffer between two ranks of a real MPI job:
// rank 0 packs and sends, rank 1 receives and unpacks.
#include <gtest/gtest.h>

#include <vector>

#include "evolution.h"
#include "mpi_exchange.h"
#include "parallel.h"

namespace {

// Each test gives exchange() a tag, a function that packs and one that unpacks and checks. The
// first two tests read the message back as raw words and doubles, so they fix the layout itself,
// while the last one unpacks whole particles and a population. The reading side has to unpack in
// the order of the packing side.
typedef vyRealParticle<double> Particle;

Particle sample() {
  Particle p(2);
  p[0] = 1.5;
  p[1] = -2;
  p.bestPositions = {1, 0.5};
  p.velocities = {0.25, -0.125};
  p.fitness(-3.5);
  p.best(-0.25);
  return p;
}

std::vector<double> positions(const Particle& p) { return std::vector<double>(p.begin(), p.end()); }

TEST(ParticlePack, EmptyInvalidParticleIsTwoWords) {
  exchange(
      31,
      [] {
        Particle p;
        pack(p);
        // Two 4-byte words, validity 0 and size 0: neither fitness is sent for an invalid
        // particle, and an empty one adds no coordinates.
        EXPECT_EQ(getMessagePosition(), 8);
      },
      [] {
        unsigned words[2] = {9, 9};
        unpack(words[0], 2);
        EXPECT_EQ(words[0], 0u);
        EXPECT_EQ(words[1], 0u);
      });
}

TEST(ParticlePack, ValidParticleLayout) {
  exchange(
      32, [] { pack(sample()); },
      [] {
        unsigned valid = 0, n = 0;
        double fit = 0, best = 0, values[6];
        unpack(valid);
        unpack(fit);
        unpack(best);
        unpack(n);
        // Three runs of n = 2 values each: positions 1.5 and -2, best positions 1 and 0.5,
        // velocities 0.25 and -0.125.
        unpack(values[0], 6);
        EXPECT_EQ(valid, 1u);
        EXPECT_EQ(fit, -3.5);
        EXPECT_EQ(best, -0.25);
        EXPECT_EQ(n, 2u);
        EXPECT_EQ(std::vector<double>(values, values + 6), (std::vector<double>{1.5, -2, 1, 0.5, 0.25, -0.125}));
      });
}

TEST(ParticlePack, RoundTrips) {
  exchange(
      33,
      [] {
        pack(sample());
        Particle invalid = sample();
        invalid.invalidate();
        pack(invalid);
        // After the size come the fill values for positions (4), velocities (5) and best positions
        // (6).
        Particle one(1, 4.0, 5.0, 6.0);
        pack(one);
        vyPop<Particle> pop;
        pop.push_back(sample());
        // No fitness is set here, so this one travels as invalid inside the population.
        pop.push_back(Particle(3, 1.0));
        pack(pop);
      },
      [] {
        const Particle expected = sample();
        Particle p;
        unpack(p);
        EXPECT_FALSE(p.invalid());
        EXPECT_EQ(p.fitness(), -3.5);
        EXPECT_EQ(p.best(), -0.25);
        EXPECT_EQ(positions(p), positions(expected));
        EXPECT_EQ(p.bestPositions, expected.bestPositions);
        EXPECT_EQ(p.velocities, expected.velocities);

        // Validity word 0: the receiver keeps its own best.
        Particle keeps(5);
        // Differs from the sender's best of -0.25, so a best taken from the message would show.
        keeps.best(42);
        keeps.fitness(1);
        unpack(keeps);
        EXPECT_TRUE(keeps.invalid());
        EXPECT_EQ(keeps.best(), 42);
        EXPECT_EQ(keeps.size(), 2u);

        // A size of 1 into a particle of size 3: all three vectors shrink.
        Particle shrinks(3, 9.0, 9.0, 9.0);
        unpack(shrinks);
        EXPECT_EQ(positions(shrinks), std::vector<double>{4});
        EXPECT_EQ(shrinks.velocities, std::vector<double>{5});
        EXPECT_EQ(shrinks.bestPositions, std::vector<double>{6});

        vyPop<Particle> pop;
        unpack(pop);
        ASSERT_EQ(pop.size(), 2u);
        EXPECT_EQ(pop[0].velocities, expected.velocities);
        EXPECT_EQ(positions(pop[1]), std::vector<double>(3, 1.0));
        EXPECT_TRUE(pop[1].invalid());
      });
}

} // namespace

int main(int argc, char** argv) { return runMpiTests(argc, argv); }
