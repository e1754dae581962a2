/*
 * Draws a magnitude for each coordinate, then negates it when a second draw falls below one half.
 */
#include "affectation_init.h"

#include <iostream>

#include "utils/vyRNG.h"

AffectationInit::AffectationInit(double b) : bound(b)
{
  if (bound < 0)
  {
    std::cout << "[affectation_init][AffectationInit]: bound is negative, " << bound
              << " is tranformed to " << -bound << "." << std::endl;
    bound = -bound;
  }
}

void AffectationInit::operator()(Affectation& point)
{
  // With bound 2, draws of 0.25 and 0.4 give 0.5, then -0.5.
  point.first = bound * vy::rng.uniform();
  if (vy::rng.uniform() < 0.5)
    point.first = -point.first;
  point.second = bound * vy::rng.uniform();
  if (vy::rng.uniform() < 0.5)
    point.second = -point.second;
}
