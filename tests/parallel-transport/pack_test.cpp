// Round trips of every message part between two ranks of a real MPI job:
// rank 0 packs and sends, rank 1 receives and unpacks.
#include <gtest/gtest.h>
#include <mpi.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "mpi_exchange.h"
#include "parallel.h"
#include "vyReal.h"
#include "vyRealParticle.h"
#include "vyScalarFitness.h"

namespace {

typedef vyVector<int, unsigned int> Route;
typedef vyVector<double, double> RealGenome;
typedef vyVector<vyScalarFitness<float, std::greater<float>>, unsigned int> MinRoute;

int rank() { return getNodeRank(); }

// The genes of a genome, to compare with a list.
template <class Fitness, class Gene>
std::vector<Gene> genesOf(const vyVector<Fitness, Gene>& genome) {
  return std::vector<Gene>(genome.begin(), genome.end());
}

Route route(int fitness, std::vector<unsigned int> genes, bool valid = true) {
  Route r;
  r.assign(genes.begin(), genes.end());
  if (valid)
    r.fitness(fitness);
  return r;
}

// Packs a whole array in one call; the reader reads it back in one call and
// compares it value by value.
template <class T, std::size_t N>
void packArray(const T (&values)[N]) {
  pack(values[0], static_cast<int>(N));
}

template <class T, std::size_t N>
void expectArray(const T (&values)[N]) {
  T read[N];
  unpack(read[0], static_cast<int>(N));
  for (std::size_t k = 0; k < N; k++)
    EXPECT_EQ(read[k], values[k]) << "value " << k << " of " << N;
}

TEST(TransportPack, ScalarsOfEveryType) {
  const unsigned long ul[2] = {ULONG_MAX, 0x0123456789abcdefUL};
  const long l[2] = {LONG_MIN, LONG_MAX};
  const unsigned short us[3] = {0, 1, USHRT_MAX};
  const short s[2] = {SHRT_MIN, -1};
  const unsigned int u[2] = {UINT_MAX, 7};
  const int i[3] = {INT_MIN, 0, INT_MAX};
  const double d[2] = {-1.5e300, DBL_MIN};
  const float f[2] = {FLT_MAX, -0.25f};
  const bool b[3] = {true, false, true};
  // The same sequence of parts on both sides, in one place.
  auto parts = [&](auto&& each) {
    each(ul);
    each(l);
    each(us);
    each(s);
    each(u);
    each(i);
    each(d);
    each(f);
    each(b);
  };
  exchange(
      1,
      [&] {
        parts([](const auto& a) { packArray(a); });
        pack('x');
      },
      [&] {
        parts([](const auto& a) { expectArray(a); });
        char rc = 0;
        unpack(rc);
        EXPECT_EQ(rc, 'x');
      });
}

// The wire layout is fixed: other programs of the job read it part by part.
TEST(TransportPack, WireSizesAndOrder) {
  if (rank() == 0) {
    initMessage();
    pack(true);
    EXPECT_EQ(getMessagePosition(), 4) << "a bool travels as one 32-bit int";
    pack(std::string("abc"));
    EXPECT_EQ(getMessagePosition(), 4 + 4 + 4);
    pack(0UL);
    EXPECT_EQ(getMessagePosition(), 12 + 8);
    initMessage();
    EXPECT_EQ(getMessagePosition(), 0);
  }
  // "abc" is its length with the NUL, then the characters and the NUL; any
  // non-zero int reads as true.
  exchange(
      2,
      [] {
        pack("abc");
        pack(7);
      },
      [] {
        int len = 0;
        unpack(len);
        EXPECT_EQ(len, 4);
        char c[4];
        for (char& x : c)
          unpack(x);
        EXPECT_EQ(std::string(c, 4), std::string("abc\0", 4));
        bool b = false;
        unpack(b);
        EXPECT_TRUE(b);
      });
}

TEST(TransportPack, Strings) {
  const std::vector<std::string> texts = {"", "abc", std::string(5000, 'z'), std::string("with\0nul", 8)};
  exchange(
      3,
      [&] {
        for (const std::string& t : texts)
          pack(t);
        pack("c string");
      },
      [&] {
        for (const std::string& t : texts) {
          std::string r = "old content";
          unpack(r);
          EXPECT_EQ(r, std::string(t.c_str()));
        }
        std::string r;
        unpack(r);
        EXPECT_EQ(r, "c string");
      });
}

TEST(TransportPack, Pairs) {
  exchange(
      4, [] { pack(std::make_pair(3, 17u)); pack(std::make_pair(-1, 0u)); },
      [] {
        std::pair<int, unsigned int> a, b;
        unpack(a);
        unpack(b);
        EXPECT_EQ(a, std::make_pair(3, 17u));
        EXPECT_EQ(b, std::make_pair(-1, 0u));
      });
}

// Worked examples of the genome layout, read back part by part.
TEST(TransportPack, GenomeWireOrder) {
  exchange(
      5,
      [] {
        pack(route(-1234, {0, 2, 1}));
        pack(route(0, {0, 2, 1}, false));
        RealGenome g(1, 2.25);
        g.fitness(0.5);
        pack(g);
      },
      [] {
        unsigned int u[4];
        int fit;
        unpack(u[0]);
        unpack(fit);
        EXPECT_EQ(u[0], 1u);
        EXPECT_EQ(fit, -1234);
        unpack(u[0], 4);
        EXPECT_EQ(std::vector<unsigned>(u, u + 4), (std::vector<unsigned>{3, 0, 2, 1}));
        unsigned int v[5];
        unpack(v[0], 5);
        EXPECT_EQ(std::vector<unsigned>(v, v + 5), (std::vector<unsigned>{0, 3, 0, 2, 1}));
        unsigned int valid, n;
        double dfit, gene;
        unpack(valid);
        unpack(dfit);
        unpack(n);
        unpack(gene);
        EXPECT_EQ(valid, 1u);
        EXPECT_EQ(dfit, 0.5);
        EXPECT_EQ(n, 1u);
        EXPECT_EQ(gene, 2.25);
      });
}

TEST(TransportPack, GenomeRoundTrips) {
  RealGenome real(4);
  for (unsigned k = 0; k < real.size(); k++)
    real[k] = k * 0.1 - 3.0;
  real.fitness(-7.125);
  MinRoute minimised(3, 9u);
  minimised.fitness(2.5f);
  exchange(
      6,
      [&] {
        pack(route(-1234, {0, 2, 1}));
        pack(route(0, {5, 4}, false));
        pack(route(-1, {}));
        pack(real);
        pack(minimised);
      },
      [&] {
        // Receivers of another shape: the genes follow the message.
        Route a(10, 99u), b(1, 1u), c(3, 3u);
        b.fitness(42);
        RealGenome r;
        MinRoute m;
        unpack(a);
        unpack(b);
        unpack(c);
        unpack(r);
        unpack(m);
        ASSERT_FALSE(a.invalid());
        EXPECT_EQ(a.fitness(), -1234);
        EXPECT_EQ(genesOf(a), (std::vector<unsigned>{0, 2, 1}));
        EXPECT_TRUE(b.invalid()) << "an invalid fitness must not keep the receiver's old one";
        EXPECT_EQ(genesOf(b), (std::vector<unsigned>{5, 4}));
        EXPECT_EQ(c.size(), 0u);
        EXPECT_EQ(c.fitness(), -1);
        EXPECT_EQ(r.fitness(), real.fitness());
        EXPECT_EQ(genesOf(r), genesOf(real));
        EXPECT_EQ(float(m.fitness()), 2.5f);
        EXPECT_EQ(genesOf(m), (std::vector<unsigned>{9, 9, 9}));
      });
}

TEST(TransportPack, Populations) {
  vyPop<Route> pop;
  pop.push_back(route(-10, {1, 0}));
  pop.push_back(route(0, {0, 1, 2}, false));
  exchange(
      7,
      [&] {
        pack(vyPop<Route>());
        pack(pop);
        pack(pop);
      },
      [&] {
        vyPop<Route> empty(pop), smaller, larger;
        for (int k = 0; k < 5; k++)
          smaller.push_back(route(k, {7, 7, 7, 7}));
        unpack(empty);
        EXPECT_TRUE(empty.empty());
        unpack(smaller);
        unpack(larger);
        for (vyPop<Route>* p : {&smaller, &larger}) {
          ASSERT_EQ(p->size(), 2u);
          EXPECT_EQ((*p)[0].fitness(), -10);
          EXPECT_EQ(genesOf((*p)[0]), (std::vector<unsigned>{1, 0}));
          EXPECT_TRUE((*p)[1].invalid());
          EXPECT_EQ((*p)[1].size(), 3u);
        }
      });
  // An empty population is the single count 0.
  exchange(
      8, [] { pack(vyPop<RealGenome>()); },
      [] {
        EXPECT_EQ(getReceivedLength(), 4);
        unsigned int n = 1;
        unpack(n);
        EXPECT_EQ(n, 0u);
      });
}

// The largest message the buffer takes: exactly 65,536 bytes.
TEST(TransportPack, MessageOfExactlyTheBufferSize) {
  const unsigned int n = 8191; // 4 + 8191 * 8 + 4 = 65536
  exchange(
      9,
      [&] {
        pack(n);
        for (unsigned int k = 0; k < n; k++)
          pack(static_cast<double>(k) + 0.5);
        pack(-5);
        EXPECT_EQ(getMessagePosition(), MESSAGE_BUFFER_SIZE);
      },
      [&] {
        EXPECT_EQ(getReceivedLength(), MESSAGE_BUFFER_SIZE);
        unsigned int m = 0;
        unpack(m);
        ASSERT_EQ(m, n);
        std::vector<double> v(m);
        unpack(v[0], static_cast<int>(m));
        for (unsigned int k = 0; k < m; k++)
          ASSERT_EQ(v[k], k + 0.5);
        int last = 0;
        unpack(last);
        EXPECT_EQ(last, -5);
      });
}

// packedSize is what pack writes, for each layout at sizes up to the
// largest the examples allow; an invalid fitness is left out, so the valid
// form is the larger.
TEST(TransportPack, PackedSizeIsWhatPackWrites) {
  if (rank() != 0)
    return;
  auto written = [](const auto& individual) {
    initMessage();
    pack(individual);
    return static_cast<unsigned long>(getMessagePosition());
  };
  auto expectSizes = [&](auto individual, unsigned long n, const char* what) {
    typedef decltype(individual) Individual;
    EXPECT_EQ(written(individual), packedSize<Individual>(n)) << what << " of " << n;
    individual.invalidate();
    EXPECT_LT(written(individual), packedSize<Individual>(n)) << what << " of " << n << ", invalid";
  };
  for (unsigned long n : {0UL, 1UL, 3UL, 2728UL, 8187UL}) {
    Route r(n, 7u);
    r.fitness(-5);
    expectSizes(r, n, "route");
    vyReal<double> real(n, 0.5);
    real.fitness(-1.5);
    expectSizes(real, n, "vyReal");
    MinRoute minimised(n, 2u);
    minimised.fitness(0.5f);
    expectSizes(minimised, n, "minimised route");
    vyVector<int, bool> bits(n, true);
    bits.fitness(1);
    expectSizes(bits, n, "bit string");
  }
  for (unsigned long n : {0UL, 2UL, 2728UL}) {
    vyRealParticle<double> particle(n, 0.25);
    particle.bestPositions.assign(n, 0.5);
    particle.velocities.assign(n, -0.5);
    particle.best(-2.0);
    particle.fitness(-1.0);
    expectSizes(particle, n, "particle");
  }
  initMessage();
}

TEST(TransportPack, EmptyMessage) {
  exchange(10, [] {}, [] { EXPECT_EQ(getReceivedLength(), 0); });
}

// Every rank sends to every rank, itself included, and gets one message from each.
TEST(TransportPack, SendToAllReachesEveryRankAndItself) {
  const int n = getNumberOfNodes();
  initMessage(11);
  pack(rank());
  sendMessageToAll(11);
  std::vector<int> seen(n, 0);
  for (int k = 0; k < n; k++) {
    int src = -1, tag = -1;
    while (!probeMessage(src, tag))
      waitMessage();
    ASSERT_EQ(tag, 11);
    receiveMessage(src, tag);
    initMessage();
    int from = -1;
    unpack(from);
    EXPECT_EQ(from, src);
    ASSERT_GE(from, 0);
    ASSERT_LT(from, n);
    seen[from]++;
  }
  EXPECT_EQ(seen, std::vector<int>(n, 1));
  waitBuffers();
  EXPECT_EQ(numberOfPendingSends(), 0u);
  MPI_Barrier(MPI_COMM_WORLD);
}

// Completed sends are reclaimed by the next send or clean-up pass.
TEST(TransportPack, CompletedSendsAreReclaimed) {
  if (rank() == 0) {
    for (int k = 0; k < 50; k++) {
      initMessage(12);
      pack(k);
      sendMessage(0, 12);
    }
    for (int k = 0; k < 50; k++) {
      int src, tag;
      waitMessage();
      ASSERT_TRUE(probeMessage(src, tag));
      receiveMessage(src, tag);
      initMessage();
      int v = -1;
      unpack(v);
      EXPECT_EQ(v, k) << "messages of one source and tag arrive in order";
    }
    cleanBuffers();
    EXPECT_EQ(numberOfPendingSends(), 0u);
  }
  MPI_Barrier(MPI_COMM_WORLD);
}

// A message that arrives while the receiver makes no MPI call (as while its
// communicator sleeps) is seen by the first probe that follows. Rank 1 tells
// rank 0 that its send completed through a file, which takes no MPI call.
TEST(TransportPack, OneProbeSeesAMessageThatArrivedWhileNoMpiCallWasMade) {
  int id = static_cast<int>(getpid());
  MPI_Bcast(&id, 1, MPI_INT, 0, MPI_COMM_WORLD);
  const std::string marker = "/tmp/vy-probe-test-" + std::to_string(id);
  std::remove(marker.c_str());
  MPI_Barrier(MPI_COMM_WORLD);
  if (rank() == 1) {
    initMessage(13);
    pack(7);
    sendMessage(0, 13);
    waitBuffers();
    std::FILE* f = std::fopen(marker.c_str(), "w");
    EXPECT_NE(f, nullptr) << "cannot write " << marker;
    if (f)
      std::fclose(f);
  } else if (rank() == 0) {
    struct stat st;
    // Without the marker (rank 1 could not write it) the probe below only
    // comes late, which it may.
    for (int ms = 0; ms < 30000 && stat(marker.c_str(), &st) != 0; ++ms)
      usleep(1000);
    usleep(20000); // let a transport that is slower than shared memory deliver it
    int src = -1, tag = -1;
    const bool seen = probeMessage(src, tag);
    EXPECT_TRUE(seen) << "the first probe missed a message that had arrived";
    while (!seen && !probeMessage(src, tag))
      waitMessage();
    EXPECT_EQ(src, 1);
    EXPECT_EQ(tag, 13);
    receiveMessage(src, tag);
    initMessage();
    int v = 0;
    unpack(v);
    EXPECT_EQ(v, 7);
    std::remove(marker.c_str());
  }
  MPI_Barrier(MPI_COMM_WORLD);
}

TEST(TransportNode, IdentityAndSingleInitialisation) {
  int argc = 0;
  char** argv = nullptr;
  initNode(&argc, &argv);
  int r, s;
  MPI_Comm_rank(MPI_COMM_WORLD, &r);
  MPI_Comm_size(MPI_COMM_WORLD, &s);
  EXPECT_EQ(getNodeRank(), r);
  EXPECT_EQ(getNumberOfNodes(), s);
  EXPECT_EQ(MPIThreadedEnv::numberOfInitializations(), 1u);
  int level = 0;
  MPI_Query_thread(&level);
  EXPECT_GE(level, MPI_THREAD_SERIALIZED);
}

} // namespace

int main(int argc, char** argv) { return runMpiTests(argc, argv); }
