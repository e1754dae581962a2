#ifndef VY_PARALLEL_QH_NO_AGG_EVAL_FUNC_H
#define VY_PARALLEL_QH_NO_AGG_EVAL_FUNC_H

// qhNoAggEvalFunc lives next to its interface.
#include "qhAggEvalFunc.h"

#endif
