/*
 * Reads the fitness before setting it, so an invalid one throws with nothing written.
 */
#include "merge_route_eval.h"

void MergeRouteEval::operator()(Route& route, const int& partial)
{
  route.fitness(route.fitness() + partial);
}
