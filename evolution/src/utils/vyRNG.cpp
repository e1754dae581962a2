#include "vyRNG.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <thread>
#include <vector>

#include "vyExactText.h"

const uint32_t vyRng::N = 624;
const uint32_t vyRng::M = 397;
const uint32_t vyRng::K = 0x9908B0DFU;

namespace vy
{
vyRng rng(static_cast<uint32_t>(std::time(nullptr)));
}

void vyRng::SpinLock::lockContended()
{
  // A holder keeps the lock for one step of the sequence (a reload or a state
  // copy at most), so waiting by spinning usually wins. The pauses between
  // tries double, so that many waiters do not keep the lock's cache line
  // moving; past that the holder may have been preempted, and yielding lets
  // it run.
  unsigned pauses = 1;
  for (;;)
  {
    if (!held.load(std::memory_order_relaxed) && !held.exchange(true, std::memory_order_acquire))
      return;
    if (pauses > 256)
    {
      std::this_thread::yield();
      continue;
    }
    for (unsigned i = 0; i < pauses; ++i)
    {
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#else
      std::atomic_signal_fence(std::memory_order_seq_cst);
#endif
    }
    pauses *= 2;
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
  Guard guard(lock);
  initializeLocked(s);
}

void vyRng::reseed(uint32_t s)
{
  Guard guard(lock);
  initializeLocked(2 * s);
}

uint32_t vyRng::restart()
{
  // The in-place twist of words 0..N-1 in order, split where the partner
  // word i + M wraps, so the loop needs no remainders.
  left = static_cast<int32_t>(N) - 1;
  next = state + 1;
  uint32_t* p = state;
  auto twist = [](uint32_t far, uint32_t u, uint32_t v) {
    return far ^ (((u & 0x80000000U) | (v & 0x7FFFFFFFU)) >> 1) ^ ((0U - (v & 1U)) & K);
  };
  for (uint32_t i = 0; i < N - M; ++i)
    p[i] = twist(p[i + M], p[i], p[i + 1]);
  for (uint32_t i = N - M; i < N - 1; ++i)
    p[i] = twist(p[i + M - N], p[i], p[i + 1]);
  p[N - 1] = twist(p[M - 1], p[N - 1], p[0]);
  return p[0];
}

double vyRng::normal()
{
  Guard guard(lock);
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
  // Copied under the lock and written after it, so drawing threads do not
  // wait on the stream.
  std::vector<uint32_t> words(N);
  long position;
  int32_t remaining;
  bool isCached;
  double value;
  {
    Guard guard(lock);
    std::copy(state, state + N, words.begin());
    position = static_cast<long>(next - state);
    remaining = left;
    isCached = cached;
    value = cacheValue;
  }
  for (uint32_t w : words)
    os << w << ' ';
  os << position << ' ' << remaining << ' ' << (isCached ? 1 : 0) << ' ';
  vyPrintExact(os, value);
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
  if (!(is >> index >> remaining >> isCached) || !vyReadExact(is, value))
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
  Guard guard(lock);
  std::copy(words.begin(), words.end(), state);
  next = state + index;
  left = static_cast<int32_t>(remaining);
  cached = isCached == 1;
  cacheValue = value;
}
