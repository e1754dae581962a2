/*
 * Draws a bool by one biased flip of the vyRng it refers to, which must outlive this object.
 */
#ifndef VY_BOOLEAN_GENERATOR_H
#define VY_BOOLEAN_GENERATOR_H

#include "vyRNG.h"
#include "vyRndGenerator.h"

// true with probability bias.
class vyBooleanGenerator : public vyRndGenerator<bool>
{
public:
  explicit vyBooleanGenerator(float b = 0.5f, vyRng& generator = vy::rng) : bias(b), gen(generator) {}

  virtual bool operator()() { return gen.flip(bias); }

private:
  float bias;
  vyRng& gen;
};

#endif
