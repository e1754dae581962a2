#ifndef VY_RNG_H
#define VY_RNG_H

#include <cstdint>
#include <istream>
#include <mutex>
#include <ostream>
#include <string>

#include "vyObject.h"
#include "vyPersistent.h"

// Mersenne-Twister (MT19937) with a linear-congruential seeding, and a text
// form of its complete state so that a run can be saved and resumed exactly.
// Every member takes the generator's own lock, so several threads may draw
// from one generator (one draw at a time).
class vyRng : public vyObject, public vyPersistent
{
public:
  static const uint32_t N; // state words
  static const uint32_t M; // reload offset
  static const uint32_t K; // twist matrix constant

  explicit vyRng(uint32_t seed);
  virtual ~vyRng();

  // The state is owned and the lock cannot be shared.
  vyRng(const vyRng&) = delete;
  vyRng& operator=(const vyRng&) = delete;

  // Does not touch a waiting normal deviate.
  void initialize(uint32_t s);
  void reseed(uint32_t s);

  uint32_t rand();
  uint32_t rand_max() const { return 4294967295U; }

  // In [0, m).
  double uniform(double m = 1.0);
  // In [0, m); 0 for m = 0.
  uint32_t random(uint32_t m);
  bool flip(double bias = 0.5);
  // Standard normal deviate (polar method, one value cached).
  double normal();

  virtual std::string className() const { return "Mersenne-Twister"; }
  virtual void printOn(std::ostream& os) const;
  // A state that does not parse or describes no position inside the state
  // words fails the stream and leaves the generator as it was.
  virtual void readFrom(std::istream& is);

private:
  // The unlocked forms, for members that already hold the lock.
  uint32_t randLocked();
  double uniformLocked(double m) { return static_cast<double>(randLocked()) * m / 4294967296.0; }
  void initializeLocked(uint32_t s);
  uint32_t restart();

  uint32_t* state;
  uint32_t* next;
  int32_t left;
  bool cached;
  double cacheValue;
  mutable std::mutex lock;
};

namespace vy
{
// The program's one generator, seeded from the clock before main runs.
extern vyRng rng;
}

#endif
