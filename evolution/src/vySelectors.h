#ifndef VY_SELECTORS_H
#define VY_SELECTORS_H

#include <cstdint>
#include <stdexcept>
#include <string>

#include "vyPop.h"
#include "vyRNG.h"

// Tournaments and the roulette wheel as free functions over a range of a
// population, so that selectors and reductions share one draw order. An
// empty range has no winner: it is refused instead of dereferenced.

namespace vy_selectors_detail
{
// Number of individuals a tournament draws from.
template <class It>
std::uint32_t entrants(It begin, It end, const char* who)
{
  if (begin == end)
    throw std::logic_error(std::string(who) + ": empty population");
  return static_cast<std::uint32_t>(end - begin);
}

// The two entrants of a binary tournament and the flip, drawn in that order.
// Among equals the first drawn counts as the better one.
template <class It>
struct BinaryTournament
{
  It better;
  It worse;
  bool flip;
};

template <class It>
BinaryTournament<It> binary_tournament(It begin, It end, double rate, vyRng& gen, const char* who)
{
  const std::uint32_t n = entrants(begin, end, who);
  It i1 = begin + gen.random(n);
  It i2 = begin + gen.random(n);
  const bool flip = gen.flip(rate);
  if (*i1 < *i2)
    return {i2, i1, flip};
  return {i1, i2, flip};
}
}  // namespace vy_selectors_detail

template <class It>
It deterministic_tournament(It begin, It end, unsigned size, vyRng& gen)
{
  const std::uint32_t n = vy_selectors_detail::entrants(begin, end, "deterministic_tournament");
  It best = begin + gen.random(n);
  // Only a strictly better competitor wins, so among equals the earliest
  // drawn one stays.
  for (unsigned i = 1; i < size; ++i)
  {
    It competitor = begin + gen.random(n);
    if (*best < *competitor)
      best = competitor;
  }
  return best;
}

// The population forms pass the whole population; a const population gives
// a const winner.
template <class Pop>
decltype(auto) deterministic_tournament(Pop& pop, unsigned size, vyRng& gen)
{
  return *deterministic_tournament(pop.begin(), pop.end(), size, gen);
}

// The better entrant wins when the flip succeeds.
template <class It>
It stochastic_tournament(It begin, It end, double rate, vyRng& gen)
{
  auto t = vy_selectors_detail::binary_tournament(begin, end, rate, gen, "stochastic_tournament");
  return t.flip ? t.better : t.worse;
}

template <class Pop>
decltype(auto) stochastic_tournament(Pop& pop, double rate, vyRng& gen)
{
  return *stochastic_tournament(pop.begin(), pop.end(), rate, gen);
}

// Walks the worths until the drawn fortune is used up; never passes the
// last element, so rounding in the total cannot run off the end.
template <class It>
It roulette_wheel(It begin, It end, double total, vyRng& gen)
{
  if (begin == end)
    throw std::logic_error("roulette_wheel: no worths to choose from");
  double roulette = gen.uniform(1.0) * total;
  if (roulette == 0.0)
    return begin + gen.random(static_cast<std::uint32_t>(end - begin));
  It i = begin;
  roulette -= *i;
  while (roulette > 0.0 && i + 1 != end)
  {
    ++i;
    roulette -= *i;
  }
  return i;
}

template <class It>
It inverse_deterministic_tournament(It begin, It end, unsigned size, vyRng& gen)
{
  const std::uint32_t n = vy_selectors_detail::entrants(begin, end, "inverse_deterministic_tournament");
  It worst = begin + gen.random(n);
  // With a single individual no other competitor exists: redrawing would
  // never end.
  if (size <= 1 || n == 1)
    return worst;
  for (unsigned counted = 0; counted < size - 1;)
  {
    It competitor = begin + gen.random(n);
    if (competitor == worst)
      continue;
    if (*competitor < *worst)
      worst = competitor;
    ++counted;
  }
  return worst;
}

// The worse entrant loses when the flip succeeds.
template <class It>
It inverse_stochastic_tournament(It begin, It end, double rate, vyRng& gen)
{
  auto t = vy_selectors_detail::binary_tournament(begin, end, rate, gen, "inverse_stochastic_tournament");
  return t.flip ? t.worse : t.better;
}

#endif
