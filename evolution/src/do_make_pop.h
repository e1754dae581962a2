#ifndef DO_MAKE_POP_H
#define DO_MAKE_POP_H

#include <cstdint>
#include <ctime>
#include <iostream>
#include <stdexcept>
#include <string>

#include "utils/vyParser.h"
#include "utils/vyRNG.h"
#include "vyInit.h"
#include "vyPop.h"
#include "vyState.h"

// Builds the initial population from the options seed, popSize, Load and
// recomputeFitness, and registers the parser, the population and vy::rng in
// the state, in that order, so that a saved state holds exactly these three.
// A saved state given by Load restores the population and the generator
// (the seed is then unused); missing individuals are drawn with init. The
// state owns the population. Throws std::runtime_error for popSize 0, for an
// empty Load value and when the Load file does not read (the store's
// message), before anything else has been registered.
template <class Individual>
vyPop<Individual>& do_make_pop(vyParser& parser, vyState& state, vyInit<Individual>& init)
{
  vyValueParam<std::uint32_t>& seed =
    parser.createParam(std::uint32_t(0), "seed", "Random number seed", 'S');
  // Written back so that the printed parameter file shows the seed used.
  if (seed.value() == 0)
    seed.value() = static_cast<std::uint32_t>(std::time(nullptr));

  const std::uint32_t popSize =
    parser.createParam(std::uint32_t(20), "popSize", "Population Size", 'P', "Evolution Engine")
      .value();
  if (popSize == 0)
    throw std::runtime_error("popSize: a population needs at least one individual");

  vyPop<Individual>& pop = state.adopt(vyPop<Individual>());

  vyValueParam<std::string>& loadParam =
    parser.createParam(std::string(""), "Load", "A save file to restart from", 'L', "Persistence");
  parser.refuseEmptyName(loadParam);
  const std::string load = loadParam.value();
  const bool recompute =
    parser.createParam(false, "recomputeFitness", "Recompute the fitness after re-loading the pop.?",
                       'r', "Persistence")
      .value();

  if (!load.empty())
  {
    vyState inState;
    inState.registerObject(pop);
    inState.registerObject(vy::rng);
    inState.load(load);
    state.recordLoad(inState);
    const std::size_t n = pop.size();
    if (n < popSize)
      std::cerr << "WARNING, only " << n << " individuals read in file " << load
                << "\nThe remaining " << (popSize - n) << " will be randomly drawn" << std::endl;
    else if (n > popSize)
    {
      std::cerr << "WARNING, Load file contained too many individuals. Only the best will be retained"
                << std::endl;
      pop.sort();
      pop.resize(popSize);
    }
    if (recompute)
      for (Individual& indi : pop)
        indi.invalidate();
  }
  else
    vy::rng.reseed(seed.value());

  if (pop.size() < popSize)
    pop.append(popSize, init);

  state.registerObject(parser);
  state.registerObject(pop);
  state.registerObject(vy::rng);
  return pop;
}

#endif
