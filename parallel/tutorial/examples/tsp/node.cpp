/*
 * Installs the city coordinates and, for small instances, a table of their rounded distances.
 * loadNodes parses the lines into local vectors and hands them to setNodes, which makes all its
 * checks before it replaces any storage, so a refused instance leaves the previous one in place.
 * The exported pointers point into file-local vectors, so a copy of one kept across a load may
 * dangle.
 */
#include "node.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

#include "tsp_reader.h"

uint32_t numNodes = 0;
double* X_coord = nullptr;
double* Y_coord = nullptr;
const unsigned* distanceTable = nullptr;

namespace
{
// Storage behind the exported pointers; replaced whole on every load.
std::vector<double> xStore;
std::vector<double> yStore;
std::vector<unsigned> tableStore;
}  // namespace

void setNodes(const std::vector<double>& x, const std::vector<double>& y)
{
  if (x.size() != y.size())
    throw std::invalid_argument("as many x as y coordinates are needed");
  if (x.empty())
    throw std::invalid_argument("an instance needs at least one city");
  if (x.size() > maxNumNodes)
    throw std::invalid_argument("more than " + std::to_string(maxNumNodes) + " cities");
  for (std::size_t k = 0; k < x.size(); ++k)
    if (!std::isfinite(x[k]) || !std::isfinite(y[k]))
      throw std::invalid_argument("city " + std::to_string(k + 1) + " has a coordinate that is not finite");

  // No distance exceeds the bounding box's diagonal, so (n + 2) of them bound
  // every tour length and every partial sum of a 2-opt evaluation.
  double dx = *std::max_element(x.begin(), x.end()) - *std::min_element(x.begin(), x.end());
  double dy = *std::max_element(y.begin(), y.end()) - *std::min_element(y.begin(), y.end());
  double diagonal = std::floor(std::sqrt(dx * dx + dy * dy) + 0.5);
  // Coordinates near the limits of double make the diagonal infinite, which fails this test too.
  // With 1000 cities the diagonal may be at most 2143197, since 1002 times that still fits an int.
  if (!(diagonal * static_cast<double>(x.size() + 2) <= static_cast<double>(INT_MAX)))
    throw std::invalid_argument("the cities lie too far apart: a tour length could overflow the "
                                "int fitness (at most 2147483647)");

  xStore = x;
  yStore = y;
  numNodes = static_cast<uint32_t>(x.size());
  // Taken only after the assignments, which may move the vectors' storage.
  X_coord = xStore.data();
  Y_coord = yStore.data();

  // Reset before the old table is freed. It stays null for a large instance, which is how
  // distance() knows to compute each value.
  distanceTable = nullptr;
  tableStore.clear();
  tableStore.shrink_to_fit();
  if (numNodes <= maxTableNodes)
  {
    std::size_t n = numNodes;
    tableStore.resize(n * n);
    // Row i holds the distances from city i. They are symmetric, so each pair is computed once and
    // stored twice: with n = 4, the pair (1, 3) fills entries 7 and 13.
    for (std::size_t i = 0; i < n; ++i)
    {
      tableStore[i * n + i] = euclideanDistance(i, i);
      for (std::size_t j = i + 1; j < n; ++j)
        tableStore[i * n + j] = tableStore[j * n + i] = euclideanDistance(i, j);
    }
    distanceTable = tableStore.data();
  }
}

void loadNodes(TspReader& reader, unsigned count)
{
  std::vector<double> x;
  std::vector<double> y;
  std::string line;
  for (unsigned k = 0; k < count; ++k)
  {
    if (!reader.nextDataLine(line))
      reader.fail("the file ends after " + std::to_string(k) + " of " + std::to_string(count) +
                  " coordinate lines");
    std::vector<std::string> words = splitWords(line);
    if (words.size() == 1 && words[0] == "EOF")
      reader.failAtLine("EOF after " + std::to_string(k) + " of " + std::to_string(count) +
                        " coordinate lines");
    if (words.size() < 3)
      reader.failAtLine("coordinate line too short: a number, x and y are needed");
    if (words.size() > 3)
      reader.failAtLine("coordinate line with more than a number, x and y");
    long number = 0;
    double xk = 0;
    double yk = 0;
    // The number has to parse but is not used further: a city's index is its place among the
    // lines.
    if (!parseInteger(words[0], number))
      reader.failAtLine("city number '" + words[0] + "' is not an integer");
    if (!parseReal(words[1], xk))
      reader.failAtLine("x coordinate '" + words[1] + "' is not a number");
    if (!parseReal(words[2], yk))
      reader.failAtLine("y coordinate '" + words[2] + "' is not a number");
    // strtod also accepts "inf" and "nan", so a parsed value may still be unusable. Refusing it
    // here lets the message name the line.
    if (!std::isfinite(xk) || !std::isfinite(yk))
      reader.failAtLine("coordinate not finite");
    x.push_back(xk);
    y.push_back(yk);
  }
  // What setNodes refuses may concern the instance as a whole, so the message names the file but
  // no line.
  try
  {
    setNodes(x, y);
  }
  catch (const std::invalid_argument& e)
  {
    reader.fail(e.what());
  }
}
