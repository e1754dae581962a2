/*
 * Builds a child by copying a segment of parent1 to its front and filling the rest from parent2,
 * skipping the cities already marked.
 */
#include "order_xover.h"

#include <stdexcept>
#include <vector>

#include "node.h"
#include "two_children.h"
#include "vyRNG.h"

bool OrderXover::operator()(Route& route1, Route& route2)
{
  return crossBothInPlace(route1, route2, [this](const Route& p1, const Route& p2, Route& child) {
    cross(p1, p2, child);
  });
}

void OrderXover::cross(const Route& parent1, const Route& parent2, Route& child)
{
  const unsigned n = numNodes;
  if (parent1.size() < n || parent2.size() < n)
    throw std::invalid_argument("OrderXover: a parent is shorter than the city count");
  if (n == 0)
    return;
  if (child.size() != parent1.size())
    static_cast<std::vector<unsigned>&>(child) = parent1;

  // Drawing cut1 from 0 .. cut2 gives a segment of at least one city that ends within the route.
  unsigned cut2 = vy::rng.random(n);
  unsigned cut1 = vy::rng.random(cut2 + 1);

  std::vector<bool> marked(n, false);
  for (unsigned i = 0; i <= cut2 - cut1; ++i)
  {
    child[i] = parent1[cut1 + i];
    if (child[i] < n)
      marked[child[i]] = true;
  }

  // child[cut2] still equals parent1[cut2], the segment's last city: the copy wrote positions 0 ..
  // cut2 - cut1, which reach cut2 only when cut1 is 0, and then with the same value. This is why
  // the child must start equal to parent1.
  unsigned pos = 0;
  for (unsigned k = 0; k < n; ++k)
    if (parent2[k] == child[cut2])
    {
      pos = k;
      break;
    }

  long direction = vy::rng.flip(0.5) ? 1 : -1;

  unsigned free = cut2 - cut1 + 1;
  for (long k = 0; k <= static_cast<long>(n) && free < n; ++k)
  {
    // Adding n keeps the index from going negative when reading backwards: with n = 5, pos = 1, k
    // = 3 and direction -1 it is (5 + 1 - 3) % 5 = 3.
    unsigned city = parent2[(static_cast<long>(n) + pos + k * direction) % static_cast<long>(n)];
    if (city < n && !marked[city])
    {
      child[free++] = city;
      marked[city] = true;
    }
  }
}
