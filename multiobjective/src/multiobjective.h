#ifndef MULTIOBJECTIVE_H
#define MULTIOBJECTIVE_H

// Multi-objective solution bases and their evaluation.
#include "LQVY.h"
#include "lqvyEvalFunc.h"
#include "lqvyRealObjectiveVector.h"
#include "lqvyVector.h"

#endif
