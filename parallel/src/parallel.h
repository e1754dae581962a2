#ifndef VY_PARALLEL_H
#define VY_PARALLEL_H

// Every public header of the parallel runtime.

#include "rmc/mpi/identifiers.h"
#include "rmc/mpi/node.h"
#include "rmc/mpi/mess.h"
#include "rmc/mpi/xml_parser.h"
#include "rmc/mpi/schema.h"
#include "core/qh_param.h"
#include "core/qh_debug.h"
#include "core/qh_pack.h"

#endif
