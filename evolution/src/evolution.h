#ifndef VY_EVOLUTION_H
#define VY_EVOLUTION_H

// Every public header of the evolution library.

#include "vyObject.h"
#include "vyPrintable.h"
#include "vyPersistent.h"
#include "vyFunctorBase.h"
#include "vyF.h"
#include "vyUF.h"
#include "vyBF.h"
#include "vySTLF.h"
#include "vyFunctorStore.h"
#include "VY.h"
#include "vyScalarFitness.h"
#include "vyVector.h"
#include "vyPop.h"
#include "vyInit.h"
#include "vyEvalFunc.h"
#include "vyOp.h"
#include "vyMonOp.h"
#include "vyQuadOp.h"

#include "utils/vyRNG.h"
#include "utils/vyRndGenerator.h"
#include "utils/vyUniformGenerator.h"
#include "utils/vyBooleanGenerator.h"
#include "utils/vyParam.h"
#include "utils/vyParamParamType.h"
#include "utils/vyValueParam.h"
#include "utils/vyParameterLoader.h"
#include "utils/vyParser.h"

#endif
