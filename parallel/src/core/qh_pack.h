#ifndef VY_PARALLEL_QH_PACK_H
#define VY_PARALLEL_QH_PACK_H

#include <type_traits>
#include <utility>
#include <vector>

#include "mess.h"
#include "vyPop.h"
#include "vyScalarFitness.h"
#include "vyVector.h"
#include "vyVectorParticle.h"

// Packing of the composite message parts; each unpack reads exactly what its
// pack wrote, in the same order.

// Bytes one value of T takes in a message. A job's processes run on machines
// of one kind, where MPI's packed form of a number is its own bytes; a bool
// travels as an int and a scalar fitness as its value.
template <class T>
struct qhPackedBytes {
  static_assert(std::is_arithmetic<T>::value, "qhPackedBytes: a number, a bool or a scalar fitness");
  static constexpr unsigned long value = sizeof(T);
};
template <>
struct qhPackedBytes<bool> {
  static constexpr unsigned long value = sizeof(int);
};
template <class ScalarType, class Compare>
struct qhPackedBytes<vyScalarFitness<ScalarType, Compare>> {
  static constexpr unsigned long value = qhPackedBytes<ScalarType>::value;
};

namespace qh_pack_detail {
// Types the message layer packs many at a time from contiguous storage (bool
// is not one: a std::vector<bool> holds bits, and each bool travels as an int).
template <class T>
struct InOneCall
    : std::integral_constant<bool, std::is_same<T, double>::value || std::is_same<T, float>::value ||
                                       std::is_same<T, int>::value || std::is_same<T, unsigned int>::value ||
                                       std::is_same<T, long>::value || std::is_same<T, unsigned long>::value ||
                                       std::is_same<T, short>::value || std::is_same<T, unsigned short>::value> {};

// The first n items of v, in order. A long genome of numbers goes in one
// call: one call per item made packing cost more than the message's transport.
template <class T, class Alloc>
void packSequence(const std::vector<T, Alloc>& v, unsigned int n) {
  if (n == 0)
    return;
  if constexpr (InOneCall<T>::value) {
    pack(v[0], static_cast<int>(n));
  } else {
    for (unsigned int i = 0; i < n; i++)
      pack(v[i]);
  }
}

// Reads n items into v, already sized to hold them.
template <class T, class Alloc>
void unpackSequence(std::vector<T, Alloc>& v, unsigned int n) {
  if (n == 0)
    return;
  if constexpr (InOneCall<T>::value) {
    unpack(v[0], static_cast<int>(n));
  } else {
    for (unsigned int i = 0; i < n; i++) {
      T item = T();
      unpack(item);
      v[i] = item;
    }
  }
}

} // namespace qh_pack_detail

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
  qh_pack_detail::packSequence(static_cast<const std::vector<GeneType>&>(genome), n);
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
  qh_pack_detail::unpackSequence(static_cast<std::vector<GeneType>&>(genome), n);
}

namespace qh_pack_detail {
// What the genome's pack writes with a valid fitness (its larger form).
template <class Fitness, class GeneType>
unsigned long packedSizeOf(const vyVector<Fitness, GeneType>*, unsigned long n) {
  return qhPackedBytes<unsigned int>::value + qhPackedBytes<Fitness>::value + qhPackedBytes<unsigned int>::value +
         n * qhPackedBytes<GeneType>::value;
}
} // namespace qh_pack_detail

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
  qh_pack_detail::packSequence(static_cast<const std::vector<Position>&>(particle), n);
  qh_pack_detail::packSequence(particle.bestPositions, n);
  qh_pack_detail::packSequence(particle.velocities, n);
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
  qh_pack_detail::unpackSequence(static_cast<std::vector<Position>&>(particle), n);
  qh_pack_detail::unpackSequence(particle.bestPositions, n);
  qh_pack_detail::unpackSequence(particle.velocities, n);
}

namespace qh_pack_detail {
// What the particle's pack writes with a valid fitness (its larger form).
template <class Fitness, class Position, class Velocity>
unsigned long packedSizeOf(const vyVectorParticle<Fitness, Position, Velocity>*, unsigned long n) {
  return qhPackedBytes<unsigned int>::value + 2 * qhPackedBytes<Fitness>::value + qhPackedBytes<unsigned int>::value +
         n * (2 * qhPackedBytes<Position>::value + qhPackedBytes<Velocity>::value);
}
} // namespace qh_pack_detail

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

// Bytes that pack() writes for an individual (a vector genome or a particle)
// of n genes or coordinates with a valid fitness, its largest form. Known
// without MPI, so that a program can refuse a size from its options before
// the job starts; kept beside the layouts it measures.
template <class Individual>
unsigned long packedSize(unsigned long n) {
  return qh_pack_detail::packedSizeOf(static_cast<const Individual*>(nullptr), n);
}

#endif
