/*
 * Builds a child tour from the adjacencies of two parents. cross first fills the neighbour sets
 * with build_map, then places one city at a time with add_vertex, which also removes that city
 * from its neighbours' sets. The sets therefore shrink as the child grows, and their sizes steer
 * the next choice.
 */
#include "edge_xover.h"

#include <stdexcept>

#include "two_children.h"
#include "vyRNG.h"

bool EdgeXover::operator()(Route& route1, Route& route2)
{
  return crossBothInPlace(route1, route2, [this](const Route& p1, const Route& p2, Route& child) {
    cross(p1, p2, child);
  });
}

void EdgeXover::build_map(const Route& parent1, const Route& parent2)
{
  const unsigned n = static_cast<unsigned>(parent1.size());
  if (parent2.size() != n)
    throw std::invalid_argument("EdgeXover: parents of different sizes");
  // Cities index the neighbour sets directly, so this check must come before they are filled.
  for (unsigned i = 0; i < n; ++i)
    if (parent1[i] >= n || parent2[i] >= n)
      throw std::invalid_argument("EdgeXover: a parent holds a city beyond its size");
  neighbours.assign(n, std::set<unsigned>());
  for (unsigned i = 0; i < n; ++i)
  {
    // Tours are closed, hence the modulo; adding n - 1 instead of subtracting 1 keeps the unsigned
    // index from wrapping at i = 0. A neighbour shared by both parents is stored once: with
    // parents 0 1 2 3 and 0 2 1 3, city 0 gets {1, 2, 3}.
    neighbours[parent1[i]].insert(parent1[(i + 1) % n]);
    neighbours[parent2[i]].insert(parent2[(i + 1) % n]);
    neighbours[parent1[i]].insert(parent1[(n - 1 + i) % n]);
    neighbours[parent2[i]].insert(parent2[(n - 1 + i) % n]);
  }
  visited.assign(n, false);
}

void EdgeXover::add_vertex(unsigned city, Route& child)
{
  visited[city] = true;
  child.push_back(city);
  // The city leaves the other sets but keeps its own, which cross walks to find the next city.
  remove_entry(city, neighbours);
}

void EdgeXover::remove_entry(unsigned city, std::vector<std::set<unsigned>>& sets)
{
  // A one-city tour is its own neighbour; its set stays as it is, and
  // erasing from the set being walked would break the walk.
  for (std::set<unsigned>::const_iterator it = sets[city].begin(); it != sets[city].end(); ++it)
    if (*it != city)
      sets[*it].erase(city);
}

void EdgeXover::cross(const Route& parent1, const Route& parent2, Route& child)
{
  const unsigned n = static_cast<unsigned>(parent1.size());
  build_map(parent1, parent2);
  child.clear();
  if (n == 0)
    return;

  unsigned current = vy::rng.random(n);
  add_vertex(current, child);
  std::vector<unsigned> candidates;
  for (unsigned step = 1; step < n; ++step)
  {
    // Larger than any real set size, so the first neighbour replaces it; with no neighbours left,
    // the candidates stay empty.
    std::size_t smallest = 2147483647;
    const std::set<unsigned>& around = neighbours[current];
    for (std::set<unsigned>::const_iterator it = around.begin(); it != around.end(); ++it)
      if (neighbours[*it].size() < smallest)
        smallest = neighbours[*it].size();
    candidates.clear();
    for (std::set<unsigned>::const_iterator it = around.begin(); it != around.end(); ++it)
      if (neighbours[*it].size() == smallest)
        candidates.push_back(*it);
    // Dead end: the walk jumps to any unplaced city, which adds an edge that may be in neither
    // parent.
    if (candidates.empty())
      for (unsigned c = 0; c < n; ++c)
        if (!visited[c])
          candidates.push_back(c);
    if (candidates.empty())
      break;  // every city placed: only a parent with repeated cities gets here
    current = candidates[vy::rng.random(static_cast<unsigned>(candidates.size()))];
    add_vertex(current, child);
  }
}
