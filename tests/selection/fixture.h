// Small populations with known fitnesses, and a reference generator to
// replay the draws a selector or reduction is expected to make.
#ifndef SELECTION_FIXTURE_H
#define SELECTION_FIXTURE_H

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VY.h"
#include "vyPop.h"
#include "vyRNG.h"
#include "vyScalarFitness.h"
#include "vyVector.h"

// The one gene is the individual's position in the fixture, so results can
// be told apart even among equal fitnesses.
typedef vyVector<double, int> MaxIndi;
typedef vyVector<vyScalarFitness<double, std::greater<double> >, int> MinIndi;

template <class Indi>
vyPop<Indi> makePop(const std::vector<double>& fitnesses)
{
  vyPop<Indi> pop;
  for (std::size_t i = 0; i < fitnesses.size(); ++i)
  {
    Indi indi(1, static_cast<int>(i));
    indi.fitness(fitnesses[i]);
    pop.push_back(indi);
  }
  return pop;
}

template <class Indi>
std::vector<int> ids(const vyPop<Indi>& pop)
{
  std::vector<int> out;
  for (const Indi& indi : pop)
    out.push_back(indi[0]);
  return out;
}

template <class Indi>
std::vector<double> fits(const vyPop<Indi>& pop)
{
  std::vector<double> out;
  for (const Indi& indi : pop)
    out.push_back(static_cast<double>(indi.fitness()));
  return out;
}

// Fails unless f throws an E whose text is exactly `text`.
template <class E>
void expectThrowText(std::function<void()> f, const std::string& text)
{
  try
  {
    f();
    ADD_FAILURE() << "no exception, expected: " << text;
  }
  catch (const E& e)
  {
    EXPECT_EQ(std::string(e.what()), text);
  }
}

// Reseeds the global generator and a reference one the same way; after the
// replay the two must be at the same point of their sequence.
class Replay
{
public:
  explicit Replay(uint32_t seed) : ref(seed) { vy::rng.reseed(seed); }

  // Same number of draws consumed by the code under test and by the replay.
  void expectInStep()
  {
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(vy::rng.rand(), ref.rand()) << "draw counts differ";
  }

  vyRng ref;
};

#endif
