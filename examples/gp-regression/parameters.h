#ifndef GP_REGRESSION_PARAMETERS_H
#define GP_REGRESSION_PARAMETERS_H

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "vyParser.h"

// The program's options, read once; each value is echoed on standard error.
// Help asked for (or a parser message pending) prints the help on standard
// output and ends the process with status 1; so does, with one line on
// standard error, a parameter file that cannot be read or a population size
// of 0.
struct Parameters
{
  Parameters(int argc, char** argv)
  {
    try
    {
      readAll(argc, argv);
    }
    catch (const std::exception& e)
    {
      std::cerr << e.what() << std::endl;
      std::exit(1);
    }
    // An empty population has nothing to evolve or to report on.
    if (population_size == 0)
    {
      std::cerr << "gp-regression: --populationsize must be at least 1, while a value of 0 was given"
                << std::endl;
      std::exit(1);
    }
  }

  unsigned nGenerations;
  unsigned population_size;
  unsigned offspring_size;
  unsigned MaxSize;
  unsigned InitMaxDepth;
  unsigned randomseed;
  double xover_rate;
  double mutation_rate;
  unsigned tournament_size;

private:
  void readAll(int argc, char** argv)
  {
    vyParser parser(static_cast<unsigned>(argc), argv, "", "param-file", 'p');
    nGenerations = read(parser, 1u, "generations", "Generations", 'G', "nGenerations= ");
    population_size = read(parser, 10u, "populationsize", "PopulationSize", 'P', "population_size= ");
    offspring_size = read(parser, population_size, "offspringsize", "OffspringSize", 'O', "offspring_size= ");
    MaxSize = read(parser, 15u, "maxsize", "MaxSize", 'S', "MaxSize= ");
    InitMaxDepth = read(parser, 4u, "initialmaxdepth", "InitialMaxDepth", 'D', "InitMaxDepth= ");
    randomseed = read(parser, 1u, "randomseed", "Random Seed", 'R', "randomseed= ");
    xover_rate = read(parser, 0.75, "crossoverrate", "crossover rate", 'x', "xover_rate= ");
    mutation_rate = read(parser, 0.25, "mutationrate", "mutation rate", 'm', "mutation_rate= ");
    tournament_size = read(parser, 5u, "tournamentsize", "tournament size", 't', "Tournament Size= ");
    if (parser.userNeedsHelp())
    {
      parser.printHelp(std::cout);
      std::exit(1);
    }
  }

  // T is deduced from the default, so 1u makes an unsigned option and 0.75 a double; writing 1 for
  // 1u would read an int.
  template <class T>
  static T read(vyParser& parser, T def, const std::string& name, const std::string& description, char shortName,
                const char* label)
  {
    T value = parser.getORcreateParam(def, name, description, shortName, "").value();
    std::cerr << label << value << std::endl;
    return value;
  }
};

#endif
