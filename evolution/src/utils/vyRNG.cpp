#include "vyRNG.h"

#include <cmath>
#include <ctime>
#include <vector>

const uint32_t vyRng::N = 624;
const uint32_t vyRng::M = 397;
const uint32_t vyRng::K = 0x9908B0DFU;

namespace vy
{
vyRng rng(static_cast<uint32_t>(std::time(nullptr)));
}

namespace
{
inline uint32_t temper(uint32_t y)
{
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680U;
  y ^= (y << 15) & 0xEFC60000U;
  y ^= y >> 18;
  return y;
}
}

vyRng::vyRng(uint32_t seed)
  : state(new uint32_t[N + 1]), next(state), left(0), cached(false), cacheValue(0.0)
{
  initializeLocked(2 * seed);
}

vyRng::~vyRng() { delete[] state; }

void vyRng::initializeLocked(uint32_t s)
{
  left = 0;
  uint32_t x = s | 1U;
  state[0] = x;
  for (uint32_t i = 1; i < N; ++i)
  {
    x *= 69069U;
    state[i] = x;
  }
}

void vyRng::initialize(uint32_t s)
{
  std::lock_guard<std::mutex> guard(lock);
  initializeLocked(s);
}

void vyRng::reseed(uint32_t s)
{
  std::lock_guard<std::mutex> guard(lock);
  initializeLocked(2 * s);
}

uint32_t vyRng::restart()
{
  left = static_cast<int32_t>(N) - 1;
  next = state + 1;
  for (uint32_t i = 0; i < N; ++i)
  {
    uint32_t j = (i + 1) % N;
    uint32_t k = (i + M) % N;
    uint32_t y = (state[i] & 0x80000000U) | (state[j] & 0x7FFFFFFFU);
    state[i] = state[k] ^ (y >> 1) ^ ((state[j] & 1U) ? K : 0U);
  }
  return temper(state[0]);
}

uint32_t vyRng::randLocked()
{
  if (--left < 0)
    return restart();
  return temper(*next++);
}

uint32_t vyRng::rand()
{
  std::lock_guard<std::mutex> guard(lock);
  return randLocked();
}

double vyRng::uniform(double m)
{
  std::lock_guard<std::mutex> guard(lock);
  return uniformLocked(m);
}

uint32_t vyRng::random(uint32_t m)
{
  std::lock_guard<std::mutex> guard(lock);
  return static_cast<uint32_t>(uniformLocked(1.0) * static_cast<double>(m));
}

bool vyRng::flip(double bias)
{
  std::lock_guard<std::mutex> guard(lock);
  return uniformLocked(1.0) < bias;
}

double vyRng::normal()
{
  std::lock_guard<std::mutex> guard(lock);
  if (cached)
  {
    cached = false;
    return cacheValue;
  }
  double v, w, r;
  do
  {
    v = 2.0 * uniformLocked(1.0) - 1.0;
    w = 2.0 * uniformLocked(1.0) - 1.0;
    r = v * v + w * w;
  } while (r >= 1.0 || r == 0.0);
  double f = std::sqrt(-2.0 * std::log(r) / r);
  cacheValue = v * f;
  cached = true;
  return w * f;
}

void vyRng::printOn(std::ostream& os) const
{
  std::lock_guard<std::mutex> guard(lock);
  for (uint32_t i = 0; i < N; ++i)
    os << state[i] << ' ';
  os << (next - state) << ' ' << left << ' ' << (cached ? 1 : 0) << ' ' << cacheValue;
}

void vyRng::readFrom(std::istream& is)
{
  // Everything is read into temporaries and checked before the generator
  // changes, so a bad state never leaves it drawing from outside its words.
  std::vector<uint32_t> words(N);
  for (uint32_t i = 0; i < N; ++i)
  {
    unsigned long long w;
    if (!(is >> w))
      return;
    if (w > 0xFFFFFFFFULL)
    {
      is.setstate(std::ios::failbit);
      return;
    }
    words[i] = static_cast<uint32_t>(w);
  }
  long long index, remaining, isCached;
  double value;
  if (!(is >> index >> remaining >> isCached >> value))
    return;
  // While left is 0 the next draw reloads, so any index inside the words
  // will do; otherwise the remaining words must all lie inside the state.
  bool ok = index >= 0 && index <= static_cast<long long>(N)
            && remaining >= 0 && remaining < static_cast<long long>(N)
            && (remaining == 0 || (index >= 1 && remaining <= static_cast<long long>(N) - index))
            && (isCached == 0 || isCached == 1);
  if (!ok)
  {
    is.setstate(std::ios::failbit);
    return;
  }
  std::lock_guard<std::mutex> guard(lock);
  std::copy(words.begin(), words.end(), state);
  next = state + index;
  left = static_cast<int32_t>(remaining);
  cached = isCached == 1;
  cacheValue = value;
}
