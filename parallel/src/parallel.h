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

#include "core/thread.h"
#include "core/reac_thread.h"
#include "core/communicable.h"
#include "core/runner.h"
#include "core/service.h"
#include "core/cooperative.h"
#include "core/qh_init.h"
#include "core/qh_run.h"
#include "core/qh_fin.h"
#include "rmc/mpi/tags.h"
#include "rmc/mpi/send.h"
#include "rmc/mpi/recv.h"
#include "rmc/mpi/comm.h"
#include "rmc/mpi/scheduler.h"
#include "rmc/mpi/worker.h"
#include "rmc/mpi/param.h"
#include "rmc/mpi/rmc.h"
#include "core/qhTaskSlots.h"
#include "core/qhWrapper.h"
#include "core/qhAggEvalFunc.h"
#include "core/qhNoAggEvalFunc.h"
#include "core/qhEvalFunc.h"
#include "core/qhPopEval.h"
#include "core/qhMultiStart.h"

// Cooperation: the barrier, island migration and its topologies.
#include "rmc/mpi/synchron.h"
#include "core/topology.h"
#include "core/ring_topo.h"
#include "core/star_topo.h"
#include "core/complete_topo.h"
#include "core/continuator.h"
#include "core/selector.h"
#include "core/replacement.h"
#include "core/vyContinuator.h"
#include "core/vySelector.h"
#include "core/vyReplace.h"
#include "core/qhAsyncIslandMig.h"

#endif
