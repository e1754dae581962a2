// The stand-in eigen solver: random symmetric positive definite matrices of
// every size up to 100, repeated eigenvalues, its iteration budget and the
// inputs it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "vyEig.h"

namespace
{
// A random orthogonal matrix (Gram-Schmidt on normal columns), row-major.
std::vector<double> randomOrthogonal(unsigned n, std::mt19937& gen)
{
  std::normal_distribution<double> normal;
  std::vector<double> q(n * n);
  for (unsigned k = 0; k < n; ++k)
  {
    // Redraws column k until it is usable; the break below is the only way out.
    for (;;)
    {
      std::vector<double> v(n);
      for (double& x : v)
        x = normal(gen);
      // The second pass removes the rounding left by the first, so the columns stay orthogonal
      // closely enough for the 1e-12 checks on matrices built from them.
      for (int pass = 0; pass < 2; ++pass)
        for (unsigned j = 0; j < k; ++j)
        {
          double dot = 0;
          for (unsigned i = 0; i < n; ++i)
            dot += q[i * n + j] * v[i];
          for (unsigned i = 0; i < n; ++i)
            v[i] -= dot * q[i * n + j];
        }
      double norm = 0;
      for (double x : v)
        norm += x * x;
      norm = std::sqrt(norm);
      // A draw almost inside the span of the earlier columns leaves a tiny remainder, and dividing
      // by its length would magnify the rounding error.
      if (norm < 1e-3)
        continue;
      for (unsigned i = 0; i < n; ++i)
        q[i * n + k] = v[i] / norm;
      break;
    }
  }
  return q;
}

// Q diag(values) Q^T.
vy::lower_triangular_matrix withEigenvalues(const std::vector<double>& values, std::mt19937& gen)
{
  const unsigned n = static_cast<unsigned>(values.size());
  const std::vector<double> q = randomOrthogonal(n, gen);
  vy::lower_triangular_matrix V(n);
  for (unsigned i = 0; i < n; ++i)
    for (unsigned j = 0; j <= i; ++j)
    {
      // Column k of q is the eigenvector that belongs to values[k]. The result is symmetric, so
      // computing j <= i is enough.
      double s = 0;
      for (unsigned k = 0; k < n; ++k)
        s += q[i * n + k] * values[k] * q[j * n + k];
      V(i, j) = s;
    }
  return V;
}

// Largest errors of B^T B = I and of B diag(d) B^T = V, the latter relative
// to V's largest entry.
struct Errors
{
  double orthonormality = 0, reconstruction = 0;
};

Errors errors(const vy::lower_triangular_matrix& V, const std::valarray<double>& d,
              const vy::square_matrix& B)
{
  const unsigned n = V.n;
  Errors e;
  // Dividing by the largest entry lets one limit serve matrices of very different magnitude. V
  // needs at least one nonzero entry, or the division below has a zero divisor.
  double scale = 0;
  for (double v : V.data)
    scale = std::max(scale, std::fabs(v));
  for (unsigned i = 0; i < n; ++i)
    for (unsigned j = 0; j < n; ++j)
    {
      double dot = 0, rec = 0;
      for (unsigned k = 0; k < n; ++k)
      {
        // The first sum runs down columns i and j of B, where the eigenvectors are; the second
        // runs along its rows to rebuild entry (i, j) of V.
        dot += B(k, i) * B(k, j);
        rec += B(i, k) * d[k] * B(j, k);
      }
      e.orthonormality = std::max(e.orthonormality, std::fabs(dot - (i == j ? 1.0 : 0.0)));
      e.reconstruction = std::max(e.reconstruction, std::fabs(rec - V(i, j)) / scale);
    }
  return e;
}

// Puts the eigenvalues in ascending order, so that no test depends on the order in which eig
// returns them.
std::vector<double> sorted(const std::valarray<double>& d)
{
  std::vector<double> v(std::begin(d), std::end(d));
  std::sort(v.begin(), v.end());
  return v;
}
} // namespace

TEST(StandInEig, RandomPositiveDefiniteMatricesUpTo100)
{
  // The fixed seed repeats the same matrices on each run with a given standard library.
  std::mt19937 gen(17);
  std::uniform_real_distribution<double> entry(-1.0, 1.0);
  long worstIterations = 0;
  for (unsigned n = 1; n <= 100; ++n)
  {
    SCOPED_TRACE("n=" + std::to_string(n));
    // A A^T + n I/10: positive definite, with a spread of eigenvalues.
    std::vector<double> a(n * n);
    for (double& x : a)
      x = entry(gen);
    vy::lower_triangular_matrix V(n);
    for (unsigned i = 0; i < n; ++i)
      for (unsigned j = 0; j <= i; ++j)
      {
        // A A^T has no negative eigenvalue, so the added n / 10 lifts all of them to at least that
        // much, up to rounding: 5 for n = 50. The check that each d[k] is positive therefore has a
        // wide margin.
        double s = i == j ? n / 10.0 : 0.0;
        for (unsigned k = 0; k < n; ++k)
          s += a[i * n + k] * a[j * n + k];
        V(i, j) = s;
      }
    // Kept to show that eig leaves its input alone; errors() below also needs V undamaged.
    const vy::lower_triangular_matrix original = V;
    std::valarray<double> d;
    vy::square_matrix B;
    const int used = vy::eig(int(n), V, d, B, int(30 * n));
    ASSERT_GE(used, 0);
    // A return value equal to the limit stands for failure, so success has to be strictly below
    // it. The size checks that follow are assertions because errors() indexes d and B up to n.
    ASSERT_LT(used, int(30 * n));
    ASSERT_EQ(d.size(), n);
    ASSERT_EQ(B.n, n);
    ASSERT_EQ(B.data.size(), std::size_t(n) * n);
    EXPECT_EQ(V.data, original.data);  // read only
    const Errors e = errors(V, d, B);
    EXPECT_LT(e.orthonormality, 1e-12);
    EXPECT_LT(e.reconstruction, 1e-12);
    for (unsigned k = 0; k < n; ++k)
      EXPECT_GT(d[k], 0.0);
    // About two iterations per eigenvalue.
    if (n > 1)
    {
      // For n = 100 this allows 400 iterations, far fewer than the budget of 3000, so a slower
      // convergence shows up before it turns into a failure.
      EXPECT_LE(used, int(4 * n));
    }
    worstIterations = std::max<long>(worstIterations, used);
  }
  RecordProperty("worst_iterations_at_n_100_or_below", int(worstIterations));
}

TEST(StandInEig, KnownAndRepeatedEigenvalues)
{
  struct Case
  {
    const char* name;
    std::vector<double> values;  // eigenvalues, built into a rotated matrix
    bool rotate;
  };
  // With repeated eigenvalues the eigenvectors are free to turn within their subspace, so these
  // cases compare eigenvalues and the rebuilt matrix, not particular vectors.
  const std::vector<Case> cases = {
    {"identity", {1, 1, 1, 1, 1}, false},
    {"diagonal with repeats", {3, 1, 3, 1, 2, 3}, false},
    {"rotated, two clusters", {2, 2, 2, 5, 5}, true},
    {"rotated, all equal", {4, 4, 4, 4, 4, 4, 4}, true},
    {"rotated, one zero and a wide spread", {0, 1e-8, 1, 1e8}, true},
    {"rotated, negative", {-3, -3, 1, 2}, true},
  };
  std::mt19937 gen(5);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const unsigned n = static_cast<unsigned>(c.values.size());
    vy::lower_triangular_matrix V(n);
    // Cases without rotation set the diagonal alone and count on the constructor for zeros
    // elsewhere.
    if (c.rotate)
      V = withEigenvalues(c.values, gen);
    else
      for (unsigned i = 0; i < n; ++i)
        V(i, i) = c.values[i];
    std::valarray<double> d;
    vy::square_matrix B;
    const int used = vy::eig(int(n), V, d, B, int(30 * n));
    ASSERT_LT(used, int(30 * n));
    std::vector<double> expected = c.values;
    std::sort(expected.begin(), expected.end());
    const std::vector<double> got = sorted(d);
    // Rounding error grows with the largest eigenvalue in magnitude, so the tolerance does too: a
    // largest value of 1e8 allows 1e-4, while the clusters of 2 and 5 allow 5e-12.
    double scale = 0;
    for (double v : expected)
      scale = std::max(scale, std::fabs(v));
    for (unsigned k = 0; k < n; ++k)
      EXPECT_NEAR(got[k], expected[k], 1e-12 * scale) << k;
    const Errors e = errors(V, d, B);
    EXPECT_LT(e.orthonormality, 1e-12);
    EXPECT_LT(e.reconstruction, 1e-12);
  }
}

TEST(StandInEig, TwoByTwo)
{
  vy::lower_triangular_matrix V(2);
  V(0, 0) = 2;
  V(1, 0) = 1;
  V(1, 1) = 2;
  EXPECT_EQ(V(0, 1), 1.0);  // one entry for both triangles
  std::valarray<double> d;
  vy::square_matrix B;
  ASSERT_LT(vy::eig(2, V, d, B, 60), 60);
  EXPECT_EQ(sorted(d).size(), 2u);
  // A matrix with 2 on the diagonal and 1 beside it has the eigenvalues 2 - 1 and 2 + 1.
  EXPECT_NEAR(sorted(d)[0], 1.0, 1e-15);
  EXPECT_NEAR(sorted(d)[1], 3.0, 1e-15);
  for (unsigned k = 0; k < 2; ++k)  // eigenvector of 3 is (1, 1)/sqrt(2)
    if (d[k] > 2)
    {
      // An eigenvector's sign is arbitrary, but the product of its two components is 1/2 for
      // either sign.
      EXPECT_NEAR(B(0, k) * B(1, k), 0.5, 1e-15);
    }
}

TEST(StandInEig, SmallDimensionsAndFailures)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case
  {
    const char* name;
    int n;              // passed to eig
    unsigned matrixN;   // V's own dimension
    int damage;         // -1 none, else entry index set to `value`
    double value;
    int limit;
    int expected;       // return value
  };
  // Refused input and a spent budget both return the limit itself, so those rows expect what they
  // pass as limit. The damage indices fit a lower triangle stored row by row: index 2 is entry (1,
  // 1) and index 7 is entry (3, 1).
  const std::vector<Case> cases = {
    {"dimension 0", 0, 0, -1, 0, 10, 0},
    {"dimension 1", 1, 1, -1, 0, 30, 0},
    {"NaN on the diagonal", 4, 4, 2, nan, 120, 120},
    {"NaN off the diagonal", 4, 4, 7, nan, 120, 120},
    {"infinite entry", 4, 4, 1, inf, 120, 120},
    {"dimension differs from V's", 3, 4, -1, 0, 90, 90},
    {"negative dimension", -2, 0, -1, 0, 90, 90},
    {"storage of the wrong size", 4, 4, 100, 0, 120, 120},
    {"budget of one iteration", 6, 6, -1, 0, 1, 1},
    {"no budget", 6, 6, -1, 0, 0, 0},
  };
  std::mt19937 gen(3);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::vector<double> values;
    // Distinct positive eigenvalues 1, 2, 3 and so on make a well-behaved matrix, leaving the
    // row's own damage, dimension or limit as the reason for a failure.
    for (unsigned i = 0; i < c.matrixN; ++i)
      values.push_back(1.0 + i);
    vy::lower_triangular_matrix V = withEigenvalues(values, gen);
    // Here 100 is a marker, not an index: one extra element makes the storage disagree with the
    // dimension.
    if (c.damage == 100)
      V.data.push_back(1.0);
    else if (c.damage >= 0)
      V.data[c.damage] = c.value;
    std::valarray<double> d;
    vy::square_matrix B;
    EXPECT_EQ(vy::eig(c.n, V, d, B, c.limit), c.expected);
    // The row without a budget expects 0 as well, but as a failure, so the dimension has to be
    // tested too before d and B are read.
    if (c.expected == 0 && c.n == 1)
    {
      ASSERT_EQ(d.size(), 1u);
      EXPECT_EQ(d[0], V(0, 0));
      EXPECT_EQ(B(0, 0), 1.0);
    }
  }
}
