#ifndef LOCALSEARCH_H
#define LOCALSEARCH_H

#include "lqAlgo.h"
#include "lqBestImprSelect.h"
#include "lqFirstImprSelect.h"
#include "lqHC.h"
#include "lqHCMoveLoopExpl.h"
#include "lqMove.h"
#include "lqMoveExpl.h"
#include "lqMoveIncrEval.h"
#include "lqMoveInit.h"
#include "lqMoveLoopExpl.h"
#include "lqMoveSelect.h"
#include "lqNextMove.h"
#include "lqRandImprSelect.h"
#include "lqRandMove.h"

#endif
