#include "opt_route.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "node.h"
#include "tsp_reader.h"
#include "vyParser.h"

Route opt_route;

void declareOptimumRoute(vyParser& parser)
{
  parser.refuseEmptyName(parser.getORcreateParam(std::string(""), "optimumTour", "Optimum tour", 0, "", false));
}

void loadOptimumRoute(vyParser& parser)
{
  declareOptimumRoute(parser);
  const std::string tour = parser.getParamWithLongName("optimumTour")->getValue();
  if (!tour.empty())
    loadOptimumRoute(tour.c_str());
}

void loadOptimumRoute(const char* path)
{
  TspReader reader(path);
  if (numNodes == 0)
    reader.fail("no instance is loaded to read the tour against");
  std::map<std::string, std::string> header;
  reader.readHeader({"NAME", "COMMENT", "TYPE", "DIMENSION"}, {"DIMENSION"}, "TOUR_SECTION", header);
  unsigned n = checkedDimension(reader, header, maxNumNodes);
  if (n != numNodes)
    reader.fail("DIMENSION " + std::to_string(n) + " differs from the instance's " +
                std::to_string(numNodes) + " cities");

  // Entries that number n, all in range and none repeated, must be a permutation, so no search for
  // missing cities is needed.
  std::vector<bool> seen(n, false);
  Route tour;
  std::string word;
  for (unsigned k = 0; k < n; ++k)
  {
    if (!reader.nextWord(word))
      reader.fail("the file ends after " + std::to_string(k) + " of " + std::to_string(n) +
                  " tour entries");
    long city = 0;
    if (!parseInteger(word, city))
      reader.failAtLine("tour entry '" + word + "' is not a city number");
    // Tested before the range check, which would otherwise report an early terminator as a bad
    // city number.
    if (city == -1)
      reader.failAtLine("the tour ends after " + std::to_string(k) + " of " + std::to_string(n) +
                        " entries");
    if (city < 1 || city > static_cast<long>(n))
      reader.failAtLine("city " + word + " is not between 1 and " + std::to_string(n));
    if (seen[city - 1])
      reader.failAtLine("city " + word + " appears twice in the tour");
    seen[city - 1] = true;
    // The file counts cities from 1, the route from 0.
    tour.push_back(static_cast<unsigned>(city - 1));
  }

  // The terminator (-1) and the closing label may be missing; anything else
  // there means the tour has more entries than its DIMENSION.
  if (reader.nextWord(word) && word != "EOF")
  {
    long terminator = 0;
    if (!parseInteger(word, terminator) || terminator != -1)
      reader.failAtLine("'" + word + "' where the terminator -1 after " + std::to_string(n) +
                        " entries was expected");
  }

  // Assigns the vector part alone, so the fitness of opt_route is not changed.
  static_cast<std::vector<unsigned>&>(opt_route) = tour;
  std::printf("The length of the best route is %u.\n", length(opt_route));
  std::fflush(stdout);
}
