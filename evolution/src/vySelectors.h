#ifndef VY_SELECTORS_H
#define VY_SELECTORS_H

#include <cstdint>
#include <stdexcept>

#include "vyPop.h"
#include "vyRNG.h"

// Tournaments and the roulette wheel as free functions over a range of a
// population, so that selectors and reductions share one draw order. An
// empty range has no winner: it is refused instead of dereferenced.

template <class It>
It deterministic_tournament(It begin, It end, unsigned size, vyRng& gen)
{
  if (begin == end)
    throw std::logic_error("deterministic_tournament: empty population");
  const std::uint32_t n = static_cast<std::uint32_t>(end - begin);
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

template <class Individual>
const Individual& deterministic_tournament(const vyPop<Individual>& pop, unsigned size, vyRng& gen)
{
  return *deterministic_tournament(pop.begin(), pop.end(), size, gen);
}

template <class Individual>
Individual& deterministic_tournament(vyPop<Individual>& pop, unsigned size, vyRng& gen)
{
  return *deterministic_tournament(pop.begin(), pop.end(), size, gen);
}

template <class It>
It stochastic_tournament(It begin, It end, double rate, vyRng& gen)
{
  if (begin == end)
    throw std::logic_error("stochastic_tournament: empty population");
  const std::uint32_t n = static_cast<std::uint32_t>(end - begin);
  It i1 = begin + gen.random(n);
  It i2 = begin + gen.random(n);
  bool better = gen.flip(rate);
  if (*i1 < *i2)
    return better ? i2 : i1;
  return better ? i1 : i2;
}

template <class Individual>
const Individual& stochastic_tournament(const vyPop<Individual>& pop, double rate, vyRng& gen)
{
  return *stochastic_tournament(pop.begin(), pop.end(), rate, gen);
}

template <class Individual>
Individual& stochastic_tournament(vyPop<Individual>& pop, double rate, vyRng& gen)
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
  if (begin == end)
    throw std::logic_error("inverse_deterministic_tournament: empty population");
  const std::uint32_t n = static_cast<std::uint32_t>(end - begin);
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

template <class It>
It inverse_stochastic_tournament(It begin, It end, double rate, vyRng& gen)
{
  if (begin == end)
    throw std::logic_error("inverse_stochastic_tournament: empty population");
  const std::uint32_t n = static_cast<std::uint32_t>(end - begin);
  It i1 = begin + gen.random(n);
  It i2 = begin + gen.random(n);
  bool worse = gen.flip(rate);
  if (*i1 < *i2)
    return worse ? i1 : i2;
  return worse ? i2 : i1;
}

#endif
