#ifndef TSP_NODE_H
#define TSP_NODE_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

class TspReader;

// The city table of the process: written once while the instance is read,
// read-only (and so shared by all threads) afterwards. City k is the k-th
// coordinate line of the instance file.
extern uint32_t numNodes;
extern double* X_coord;
extern double* Y_coord;

// Largest instance: a whole route travels in one 64 KiB task message of the
// multi-start (28 bytes of header, then 4 bytes per city); see README.
const unsigned maxNumNodes = 16377;
// Up to this many cities the distances are tabled once (4 n^2 bytes: 36 MB
// at the bound); above it they are computed on every call.
const unsigned maxTableNodes = 3000;

// Filled when the instance is small enough; every entry comes from
// euclideanDistance, so results are the same either way.
extern const unsigned* distanceTable;

// The EUC_2D distance: Euclidean, rounded to the nearest integer, halves up.
inline unsigned euclideanDistance(unsigned i, unsigned j)
{
  double dx = X_coord[i] - X_coord[j];
  double dy = Y_coord[i] - Y_coord[j];
  return static_cast<unsigned>(std::sqrt(dx * dx + dy * dy) + 0.5);
}

inline unsigned distance(unsigned i, unsigned j)
{
  if (distanceTable != nullptr)
    return distanceTable[static_cast<std::size_t>(i) * numNodes + j];
  return euclideanDistance(i, j);
}

// Replaces the city table. Throws std::invalid_argument when the cities are
// not 1 to maxNumNodes finite points close enough together for every tour
// length (and every 2-opt step on it) to fit the int fitness.
void setNodes(const std::vector<double>& x, const std::vector<double>& y);

// Reads `count` coordinate lines (number, x, y) after the section label and
// installs them; every malformed line ends the process with its message.
void loadNodes(TspReader& reader, unsigned count);

#endif
