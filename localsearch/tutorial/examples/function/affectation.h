#ifndef AFFECTATION_H
#define AFFECTATION_H

#include <functional>
#include <utility>

#include "VY.h"
#include "vyScalarFitness.h"

// A point (x1, x2) of the function minimised by the example; smaller values
// are better. A new point is (0, 0) with an invalid fitness. Its text form
// is the fitness only.
class Affectation : public VY<vyScalarFitness<double, std::greater<double> > >,
                    public std::pair<double, double>
{
public:
  Affectation() : std::pair<double, double>(0.0, 0.0) {}
};

#endif
