// The stand-in eigen solver: Householder reduction to tridiagonal form with
// the transformation accumulated, then QL iterations with implicit shifts on
// the tridiagonal matrix, rotating the accumulated vectors along.
#include "vyEig.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace
{
// Reduces the symmetric a (n x n, row-major, both triangles filled) to
// tridiagonal form: on return diag holds the diagonal, off[i] the entry
// (i, i-1) (off[0] = 0) and a the orthogonal matrix Q with A = Q T Q^T.
void householder(std::vector<double>& a, std::size_t n, std::vector<double>& diag,
                 std::vector<double>& off)
{
  auto at = [&a, n](std::size_t i, std::size_t j) -> double& { return a[i * n + j]; };
  for (std::size_t i = n - 1; i > 0; --i)
  {
    const std::size_t l = i - 1;
    double h = 0.0;
    if (l > 0)
    {
      double scale = 0.0;
      for (std::size_t k = 0; k <= l; ++k)
        scale += std::fabs(at(i, k));
      if (scale == 0.0)
        off[i] = at(i, l);
      else
      {
        // Scaling keeps the sum of squares clear of overflow and underflow.
        for (std::size_t k = 0; k <= l; ++k)
        {
          at(i, k) /= scale;
          h += at(i, k) * at(i, k);
        }
        double f = at(i, l);
        double g = f >= 0.0 ? -std::sqrt(h) : std::sqrt(h);
        off[i] = scale * g;
        h -= f * g;
        at(i, l) = f - g;
        f = 0.0;
        for (std::size_t j = 0; j <= l; ++j)
        {
          at(j, i) = at(i, j) / h;
          g = 0.0;
          for (std::size_t k = 0; k <= j; ++k)
            g += at(j, k) * at(i, k);
          for (std::size_t k = j + 1; k <= l; ++k)
            g += at(k, j) * at(i, k);
          off[j] = g / h;
          f += off[j] * at(i, j);
        }
        const double hh = f / (h + h);
        for (std::size_t j = 0; j <= l; ++j)
        {
          f = at(i, j);
          off[j] = g = off[j] - hh * f;
          for (std::size_t k = 0; k <= j; ++k)
            at(j, k) -= f * off[k] + g * at(i, k);
        }
      }
    }
    else
      off[i] = at(i, l);
    diag[i] = h;
  }
  diag[0] = 0.0;
  off[0] = 0.0;
  // Accumulate the transformations; diag[i] != 0 marks a reflection at row i.
  for (std::size_t i = 0; i < n; ++i)
  {
    if (diag[i] != 0.0)
    {
      for (std::size_t j = 0; j < i; ++j)
      {
        double g = 0.0;
        for (std::size_t k = 0; k < i; ++k)
          g += at(i, k) * at(k, j);
        for (std::size_t k = 0; k < i; ++k)
          at(k, j) -= g * at(k, i);
      }
    }
    diag[i] = at(i, i);
    at(i, i) = 1.0;
    for (std::size_t j = 0; j < i; ++j)
      at(j, i) = at(i, j) = 0.0;
  }
}

// QL with implicit shifts on the tridiagonal (diag, off) whose vectors are the
// rows of z (row k is the current vector k, so a rotation touches two
// contiguous rows). Returns the iterations used, or -1 once `budget` of them
// are spent without convergence.
long ql(std::vector<double>& diag, std::vector<double>& off, std::vector<double>& z, long n,
        long budget)
{
  for (long i = 1; i < n; ++i)
    off[i - 1] = off[i];
  off[n - 1] = 0.0;
  long used = 0;
  for (long l = 0; l < n; ++l)
  {
    long m;
    do
    {
      // A sub-diagonal entry negligible beside its neighbours splits the
      // matrix; NaN would make this test false forever, hence the budget.
      for (m = l; m < n - 1; ++m)
      {
        const double dd = std::fabs(diag[m]) + std::fabs(diag[m + 1]);
        if (std::fabs(off[m]) + dd == dd)
          break;
      }
      if (m == l)
        break;
      if (used >= budget)
        return -1;
      ++used;
      double g = (diag[l + 1] - diag[l]) / (2.0 * off[l]);
      double r = std::hypot(g, 1.0);
      g = diag[m] - diag[l] + off[l] / (g + std::copysign(r, g));
      double s = 1.0, c = 1.0, p = 0.0;
      long i;
      for (i = m - 1; i >= l; --i)
      {
        double f = s * off[i];
        const double b = c * off[i];
        off[i + 1] = r = std::hypot(f, g);
        if (r == 0.0)
        {
          // Underflow: deflate here and start this eigenvalue again.
          diag[i + 1] -= p;
          off[m] = 0.0;
          break;
        }
        s = f / r;
        c = g / r;
        g = diag[i + 1] - p;
        r = (diag[i] - g) * s + 2.0 * c * b;
        p = s * r;
        diag[i + 1] = g + p;
        g = c * r - b;
        double* zi = &z[static_cast<std::size_t>(i) * n];
        double* zi1 = zi + n;
        for (long k = 0; k < n; ++k)
        {
          f = zi1[k];
          zi1[k] = s * zi[k] + c * f;
          zi[k] = c * zi[k] - s * f;
        }
      }
      if (r == 0.0 && i >= l)
        continue;
      diag[l] -= p;
      off[l] = g;
      off[m] = 0.0;
    } while (m != l);
  }
  return used;
}
} // namespace

namespace vy
{
int eig(int n, const lower_triangular_matrix& V, std::valarray<double>& d, square_matrix& B,
        int maxIterations)
{
  if (n < 0 || V.n != static_cast<unsigned>(n)
      || V.data.size() != std::size_t(V.n) * (V.n + 1) / 2)
    return maxIterations;
  for (double v : V.data)
    if (!std::isfinite(v))
      return maxIterations;
  const std::size_t size = static_cast<std::size_t>(n);
  if (d.size() != size)
    d.resize(size);
  if (B.n != V.n || B.data.size() != size * size)
    B = square_matrix(V.n);
  if (n <= 1)
  {
    if (n == 1)
    {
      d[0] = V(0, 0);
      B(0, 0) = 1.0;
    }
    return 0;
  }

  std::vector<double> a(size * size);
  for (unsigned i = 0; i < V.n; ++i)
    for (unsigned j = 0; j <= i; ++j)
      a[i * size + j] = a[j * size + i] = V(i, j);
  std::vector<double> diag(size), off(size);
  householder(a, size, diag, off);
  // Q's columns become z's rows.
  std::vector<double> z(size * size);
  for (std::size_t i = 0; i < size; ++i)
    for (std::size_t k = 0; k < size; ++k)
      z[k * size + i] = a[i * size + k];
  const long used = ql(diag, off, z, n, maxIterations > 0 ? maxIterations : 0);
  if (used < 0 || used >= maxIterations)
    return maxIterations;
  for (std::size_t k = 0; k < size; ++k)
  {
    d[k] = diag[k];
    for (std::size_t i = 0; i < size; ++i)
      B(static_cast<unsigned>(i), static_cast<unsigned>(k)) = z[k * size + i];
  }
  return static_cast<int>(used);
}
} // namespace vy
