#ifndef VY_RNG_H
#define VY_RNG_H

#include <atomic>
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
//
// Operators draw once per gene, so the draws are inline and the lock is a
// spin lock: uncontended it costs one atomic exchange and one release store,
// where a mutex costs two library calls. Only the step through the state
// words is under the lock; tempering and scaling are done after it.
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

  uint32_t rand() { return temper(nextWord()); }
  uint32_t rand_max() const { return 4294967295U; }

  // In [0, m).
  double uniform(double m = 1.0) { return scale(rand(), m); }
  // In [0, m); 0 for m = 0.
  uint32_t random(uint32_t m) { return static_cast<uint32_t>(scale(rand(), 1.0) * static_cast<double>(m)); }
  bool flip(double bias = 0.5) { return scale(rand(), 1.0) < bias; }
  // Standard normal deviate (polar method, one value cached).
  double normal();

  virtual std::string className() const { return "Mersenne-Twister"; }
  virtual void printOn(std::ostream& os) const;
  // A state that does not parse or describes no position inside the state
  // words fails the stream and leaves the generator as it was.
  virtual void readFrom(std::istream& is);

private:
  class SpinLock
  {
  public:
    void lock()
    {
      if (held.exchange(true, std::memory_order_acquire))
        lockContended();
    }
    void unlock() { held.store(false, std::memory_order_release); }

  private:
    void lockContended();
    std::atomic<bool> held{false};
  };
  typedef std::lock_guard<SpinLock> Guard;

  static uint32_t temper(uint32_t y)
  {
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680U;
    y ^= (y << 15) & 0xEFC60000U;
    y ^= y >> 18;
    return y;
  }
  // x / 2^32 * m. Dividing by a power of two is exact, so this rounds once,
  // where x * m / 2^32 rounds the product and then, below DBL_MIN, the
  // quotient again: the two give the same double except for subnormal
  // results, and this form does not overflow for a width above DBL_MAX / 2^32.
  static double scale(uint32_t x, double m) { return static_cast<double>(x) / 4294967296.0 * m; }

  // The next untempered word, one step of the sequence under the lock.
  uint32_t nextWord()
  {
    Guard guard(lock);
    return nextWordLocked();
  }
  // The unlocked forms, for members that already hold the lock.
  uint32_t nextWordLocked()
  {
    if (--left < 0)
      return restart();
    return *next++;
  }
  double uniformLocked(double m) { return scale(temper(nextWordLocked()), m); }
  void initializeLocked(uint32_t s);
  uint32_t restart();

  uint32_t* state;
  uint32_t* next;
  int32_t left;
  bool cached;
  double cacheValue;
  mutable SpinLock lock;
};

namespace vy
{
// The program's one generator, seeded from the clock before main runs.
extern vyRng rng;
}

#endif
