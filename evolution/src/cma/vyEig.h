#ifndef VY_EIG_H
#define VY_EIG_H

#include <cstddef>
#include <valarray>
#include <vector>

namespace vy
{
// A symmetric matrix of dimension n stored by its lower triangle, row after
// row: entry (i, j), j <= i, at i(i+1)/2 + j. (i, j) and (j, i) name the same
// entry, so the matrix is symmetric by construction.
struct lower_triangular_matrix
{
  unsigned n = 0;
  std::vector<double> data;

  lower_triangular_matrix() {}
  explicit lower_triangular_matrix(unsigned dimension)
    : n(dimension), data(std::size_t(dimension) * (dimension + 1) / 2, 0.0) {}

  static std::size_t index(unsigned i, unsigned j)
  {
    if (j > i)
      return std::size_t(j) * (j + 1) / 2 + i;
    return std::size_t(i) * (i + 1) / 2 + j;
  }
  double& operator()(unsigned i, unsigned j) { return data[index(i, j)]; }
  double operator()(unsigned i, unsigned j) const { return data[index(i, j)]; }
};

// A square matrix of dimension n, row-major: entry (i, j) at i*n + j.
struct square_matrix
{
  unsigned n = 0;
  std::vector<double> data;

  square_matrix() {}
  explicit square_matrix(unsigned dimension)
    : n(dimension), data(std::size_t(dimension) * dimension, 0.0) {}

  double& operator()(unsigned i, unsigned j) { return data[std::size_t(i) * n + j]; }
  double operator()(unsigned i, unsigned j) const { return data[std::size_t(i) * n + j]; }
};

// Eigen decomposition of the symmetric matrix V of dimension n: fills d with
// the n eigenvalues (in no particular order) and B with unit eigenvectors as
// columns, B(i, k) being component i of the eigenvector of d[k]; sizes d and
// B itself and never writes V. Returns the number of iterations used; a value
// not below maxIterations, compared as unsigned numbers, means that it
// failed, and d and B then hold no decomposition.
//
// The library's own solver (Householder tridiagonalisation, then QL with
// implicit shifts; each QL iteration counts one, summed over all eigenvalues)
// lives in the cma-eig library, apart from the state, so that a program can
// link another solver of this signature in its place. It fails on a V whose
// dimension differs from n, whose storage has the wrong size, or that holds
// a non-finite entry, and for a negative n; for n of 0 or 1 it returns 0.
int eig(int n, const lower_triangular_matrix& V, std::valarray<double>& d, square_matrix& B,
        int maxIterations);
} // namespace vy

#endif
