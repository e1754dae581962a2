#ifndef VY_LINEAR_TOPOLOGY_H
#define VY_LINEAR_TOPOLOGY_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "vySocialNeighborhood.h"
#include "vyTopology.h"

// Cuts the swarm into consecutive blocks of neighborhoodSize particles; the
// leftovers join the last block, from the last particle down. Set up once,
// on the first swarm given; neighbourhood bests are chosen by current
// fitness, the global best by best fitness. Membership is a linear search
// over the blocks and their lists, with no lookup table. Using it before
// setup, for an index no block holds, or with a swarm larger than the one set
// up throws std::logic_error. One thread at a time uses it (the search keeps
// where it ended).
template <class Particle>
class vyLinearTopology : public vyTopology<Particle>
{
public:
  using vyTopology<Particle>::printOn;
  using vyTopology<Particle>::updateNeighborhood;

  explicit vyLinearTopology(unsigned neighborhoodSize) : neighborhoodSize(neighborhoodSize), isSetup(false) {}

  void setup(const vyPop<Particle>& pop) override
  {
    if (isSetup)
      return;
    const unsigned n = static_cast<unsigned>(pop.size());
    const unsigned s = neighborhoodSize;
    if (s == 0 || s >= n)
      throw std::runtime_error(" Invalid neighborhood size in vyLinearTopology ");
    // Built aside: a particle without a valid fitness leaves nothing behind.
    std::vector<vySocialNeighborhood<Particle>> built;
    const unsigned k = n / s;
    for (unsigned b = 0; b < k; ++b)
    {
      vySocialNeighborhood<Particle> hood;
      hood.best(pop[b * s]);
      for (unsigned j = b * s; j < b * s + s; ++j)
        join(hood, pop, j);
      built.push_back(hood);
    }
    for (unsigned j = n; j-- > k * s;)
      join(built.back(), pop, j);
    neighborhoods.swap(built);
    cursor.block = nullptr;
    setupSize = n;
    isSetup = true;
  }

  // Refused as a whole, before any particle changes, for a larger swarm.
  void updateNeighborhood(vyPop<Particle>& pop) override
  {
    checkSize(pop);
    const unsigned count = static_cast<unsigned>(pop.size());
    for (unsigned i = 0; i < count; ++i)
      update(pop[i], i);
  }

  // Final: the pass over a swarm runs this update directly.
  void updateNeighborhood(Particle& p, unsigned i) final { update(p, i); }

  Particle& best(unsigned i) override { return neighborhoodOf(i).vySocialNeighborhood<Particle>::best(); }

  Particle& globalBest(const vyPop<Particle>& pop) override
  {
    checkSize(pop);
    const unsigned m = static_cast<unsigned>(pop.size()) / neighborhoodSize;
    unsigned chosen = 0;
    for (unsigned k = 1; k < m; ++k)
      if (neighborhoods[k].best().best() > neighborhoods[chosen].best().best())
        chosen = k;
    return neighborhoods[chosen].best();
  }

  void printOn() override
  {
    for (vySocialNeighborhood<Particle>& hood : neighborhoods)
    {
      std::cout << "{ ";
      for (unsigned k = 0; k < hood.size(); ++k)
        std::cout << hood.get(k) << " ";
      std::cout << "}" << std::endl;
    }
  }

private:
  static void join(vySocialNeighborhood<Particle>& hood, const vyPop<Particle>& pop, unsigned j)
  {
    hood.put(j);
    if (pop[j].fitness() > hood.best().fitness())
      hood.keepBest(pop[j]);
  }

  void checkSetup() const
  {
    if (!isSetup)
      throw std::logic_error("vyLinearTopology used before setup");
  }

  // The current fitness is checked once and read once: nothing below
  // changes it. The block is stored as a vySocialNeighborhood, so its best
  // is reached without the virtual table.
  void update(Particle& p, unsigned i)
  {
    vySocialNeighborhood<Particle>& hood = neighborhoodOf(i);
    const typename Particle::Fitness& f = p.fitness();
    if (f > p.best())
    {
      p.best(f);
      std::copy(p.begin(), p.end(), p.bestPositions.begin());
    }
    if (f > hood.vySocialNeighborhood<Particle>::best().fitness())
      hood.keepBest(p);
  }

  void checkSize(const vyPop<Particle>& pop) const
  {
    checkSetup();
    if (pop.size() > setupSize)
      throw std::logic_error("a swarm of " + std::to_string(pop.size()) + " particles, larger than the " +
                             std::to_string(setupSize) + " set up, in vyLinearTopology");
  }

  vySocialNeighborhood<Particle>& neighborhoodOf(unsigned i)
  {
    checkSetup();
    // The search starts at the block the previous one ended on and wraps
    // around: the blocks never overlap, so the first block holding i is the
    // only one, and the passes over a swarm, in index order, mostly find it
    // at once. The blocks are stored as vySocialNeighborhood objects, so the
    // call need not go through the virtual table (and can be inlined). Two
    // runs of pointers, from there to the end and then from the start, spare
    // every step the wrap-around and index arithmetic.
    Hood* const first = neighborhoods.data();
    Hood* const last = first + neighborhoods.size();
    Hood* const start = cursor.block ? cursor.block : first;
    for (Hood* h = start; h != last; ++h)
      if (h->Hood::contains(i))
        return *(cursor.block = h);
    for (Hood* h = first; h != start; ++h)
      if (h->Hood::contains(i))
        return *(cursor.block = h);
    refuseIndex(i);
  }

  // Out of line, so that building the message costs the search nothing.
  [[noreturn]] __attribute__((noinline, cold)) static void refuseIndex(unsigned i)
  {
    throw std::logic_error("no neighborhood holds particle " + std::to_string(i) + " in vyLinearTopology");
  }

  typedef vySocialNeighborhood<Particle> Hood;

  // The block where the last membership search ended, or none. Kept by
  // address, which spares the search an index computation at each end; a
  // copy or assignment starts with none, since the address is of the
  // original's blocks.
  struct Cursor
  {
    Cursor() {}
    Cursor(const Cursor&) {}
    Cursor& operator=(const Cursor&)
    {
      block = nullptr;
      return *this;
    }
    Hood* block = nullptr;
  };

  std::vector<vySocialNeighborhood<Particle>> neighborhoods;
  std::uint32_t neighborhoodSize;
  bool isSetup;
  unsigned setupSize = 0;
  Cursor cursor;
};

#endif
