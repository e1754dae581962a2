#ifndef TSP_GRAPH_FLOAT_ROUTE_H
#define TSP_GRAPH_FLOAT_ROUTE_H

#include <functional>

#include "vyScalarFitness.h"
#include "vyVector.h"

// A closed tour over the cities of Graph; its fitness is the tour length
// itself, so smaller is better. Valid routes hold Graph::size() genes.
typedef vyVector<vyScalarFitness<float, std::greater<float>>, unsigned> FloatRoute;

#endif
