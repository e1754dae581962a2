/*
 * Holds the one definition behind the extern declaration in convergence.h.
 */
#include "convergence.h"

unsigned num_gen = 0;
