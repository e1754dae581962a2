#ifndef TSP_OPT_ROUTE_H
#define TSP_OPT_ROUTE_H

#include "route.h"

class vyParser;

// The optimum tour read from the "optimumTour" file (0-based cities); only
// its length is used.
extern Route opt_route;

// Declares "optimumTour" (the path of an optimum tour, optional); throws
// std::runtime_error when it is given an empty value.
void declareOptimumRoute(vyParser& parser);

// Declares "optimumTour" and, when it is given, reads that file.
void loadOptimumRoute(vyParser& parser);

// Reads a TSPLIB-style tour of the loaded instance and prints its length.
// A tour that is not each city of the instance exactly once, or a file that
// cannot be read, ends the process with status 1 and a message on stderr.
void loadOptimumRoute(const char* path);

#endif
