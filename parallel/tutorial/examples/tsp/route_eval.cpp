/*
 * Converts the length to int before negating it, since an unsigned negation would wrap; setNodes
 * keeps lengths within int.
 */
#include "route_eval.h"

void RouteEval::operator()(Route& route)
{
  route.fitness(-static_cast<int>(length(route)));
}
