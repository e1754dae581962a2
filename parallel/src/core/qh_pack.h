#ifndef VY_PARALLEL_QH_PACK_H
#define VY_PARALLEL_QH_PACK_H

#include <utility>

#include "mess.h"
#include "vyPop.h"
#include "vyScalarFitness.h"
#include "vyVector.h"
#include "vyVectorParticle.h"

// Packing of the composite message parts; each unpack reads exactly what its
// pack wrote, in the same order.

template <class ScalarType, class Compare>
void pack(const vyScalarFitness<ScalarType, Compare>& fit) {
  const ScalarType value = fit;
  pack(value);
}

template <class ScalarType, class Compare>
void unpack(vyScalarFitness<ScalarType, Compare>& fit) {
  ScalarType value = ScalarType();
  unpack(value);
  fit = value;
}

template <class A, class B>
void pack(const std::pair<A, B>& p) {
  pack(p.first);
  pack(p.second);
}

template <class A, class B>
void unpack(std::pair<A, B>& p) {
  unpack(p.first);
  unpack(p.second);
}

// Validity word (0 invalid, 1 valid), the fitness when valid, the gene count,
// then every gene.
template <class Fitness, class GeneType>
void pack(const vyVector<Fitness, GeneType>& genome) {
  const unsigned int valid = genome.invalid() ? 0 : 1;
  pack(valid);
  if (valid)
    pack(genome.fitness());
  const unsigned int n = static_cast<unsigned int>(genome.size());
  pack(n);
  for (unsigned int i = 0; i < n; i++)
    pack(genome[i]);
}

template <class Fitness, class GeneType>
void unpack(vyVector<Fitness, GeneType>& genome) {
  unsigned int valid = 0;
  unpack(valid);
  if (valid) {
    Fitness fit = Fitness();
    unpack(fit);
    genome.fitness(fit);
  } else {
    genome.invalidate();
  }
  unsigned int n = 0;
  unpack(n);
  // The count comes from the sender: never resize beyond what the message holds.
  checkUnpackedCount(n, "genes");
  genome.resize(n);
  for (unsigned int i = 0; i < n; i++) {
    GeneType gene = GeneType();
    unpack(gene);
    genome[i] = gene;
  }
}

// A particle: the validity word of its current fitness (0 invalid, 1
// valid), the current and the best fitness when valid, the size n, then n
// positions, n best positions and n velocities. A particle with an invalid
// current fitness keeps its best pair when read.
template <class Fitness, class Position, class Velocity>
void pack(const vyVectorParticle<Fitness, Position, Velocity>& particle) {
  const unsigned int valid = particle.invalid() ? 0 : 1;
  pack(valid);
  if (valid) {
    pack(particle.fitness());
    pack(particle.best());
  }
  const unsigned int n = static_cast<unsigned int>(particle.size());
  pack(n);
  for (unsigned int i = 0; i < n; i++)
    pack(particle[i]);
  for (unsigned int i = 0; i < n; i++)
    pack(particle.bestPositions[i]);
  for (unsigned int i = 0; i < n; i++)
    pack(particle.velocities[i]);
}

template <class Fitness, class Position, class Velocity>
void unpack(vyVectorParticle<Fitness, Position, Velocity>& particle) {
  unsigned int valid = 0;
  unpack(valid);
  if (valid) {
    Fitness current = Fitness();
    Fitness best = Fitness();
    unpack(current);
    unpack(best);
    particle.fitness(current);
    particle.best(best);
  } else {
    particle.invalidate();
  }
  unsigned int n = 0;
  unpack(n);
  checkUnpackedCount(n, "positions");
  particle.resize(n);
  for (unsigned int i = 0; i < n; i++)
    unpack(particle[i]);
  for (unsigned int i = 0; i < n; i++)
    unpack(particle.bestPositions[i]);
  for (unsigned int i = 0; i < n; i++)
    unpack(particle.velocities[i]);
}

// The number of individuals, then every individual in index order.
template <class Individual>
void pack(const vyPop<Individual>& pop) {
  const unsigned int n = static_cast<unsigned int>(pop.size());
  pack(n);
  for (unsigned int i = 0; i < n; i++)
    pack(pop[i]);
}

template <class Individual>
void unpack(vyPop<Individual>& pop) {
  unsigned int n = 0;
  unpack(n);
  checkUnpackedCount(n, "individuals");
  pop.resize(n);
  for (unsigned int i = 0; i < n; i++)
    unpack(pop[i]);
}

#endif
