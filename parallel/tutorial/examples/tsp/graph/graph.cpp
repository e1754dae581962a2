/*
 * Holds one process-wide distance matrix as a flat array with its city count. load fills both, and
 * distance checks its indices against the count before reading the array.
 */
#include "graph.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace
{
// Row-major; written only by load().
std::vector<float> distances;
// Zero until the first load, so every distance call before it throws.
unsigned cities = 0;
}  // namespace

unsigned Graph::size()
{
  return cities;
}

float Graph::distance(unsigned i, unsigned j)
{
  if (i >= cities || j >= cities)
    throw std::out_of_range("Graph: city " + std::to_string(i >= cities ? i : j) +
                            " is not below the graph's " + std::to_string(cities) + " cities");
  // With 4 cities, the distance from 2 to 1 is at 2 * 4 + 1 = 9. The cast widens the product
  // before it can overflow unsigned.
  return distances[static_cast<std::size_t>(i) * cities + j];
}

void Graph::load(const std::vector<std::vector<float>>& matrix)
{
  const std::size_t n = matrix.size();
  std::vector<float> flat;
  flat.reserve(n * n);
  for (std::size_t i = 0; i < n; ++i)
  {
    if (matrix[i].size() != n)
      throw std::invalid_argument("Graph: row " + std::to_string(i) + " has " +
                                  std::to_string(matrix[i].size()) + " entries, not " + std::to_string(n) +
                                  ": the matrix must be n x n");
    for (std::size_t j = 0; j < n; ++j)
    {
      if (!std::isfinite(matrix[i][j]))
        throw std::invalid_argument("Graph: the distance from " + std::to_string(i) + " to " +
                                    std::to_string(j) + " is not finite");
      flat.push_back(matrix[i][j]);
    }
  }
  // Reached only when every row has passed, so a throw above leaves the old matrix and count in
  // place.
  distances.swap(flat);
  cities = static_cast<unsigned>(n);
}
