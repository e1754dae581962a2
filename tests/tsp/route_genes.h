#ifndef TSP_TEST_ROUTE_GENES_H
#define TSP_TEST_ROUTE_GENES_H

#include <vector>

#include "route.h"

typedef std::vector<unsigned> Genes;

// A route holding exactly these genes, its fitness invalid.
inline Route route(const Genes& genes)
{
  Route r;
  static_cast<Genes&>(r) = genes;
  return r;
}

inline const Genes& genes(const Route& r) { return r; }

#endif
