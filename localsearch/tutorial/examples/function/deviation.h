#ifndef DEVIATION_H
#define DEVIATION_H

#include <utility>

#include "affectation.h"
#include "lqMove.h"

// A move of the point by (dx1, dx2); the fitness is not touched.
class Deviation : public lqMove<Affectation>, public std::pair<double, double>
{
public:
  Deviation() : std::pair<double, double>(0.0, 0.0) {}
  void operator()(Affectation& point) override;
};

#endif
