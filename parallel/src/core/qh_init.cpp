#include "qh_init.h"

#include "communicable.h"
#include "mess.h"
#include "qh_debug.h"
#include "qh_param.h"
#include "reac_thread.h"
#include "rmc.h"
#include "runner.h"
#include "scheduler.h"
#include "synchron.h"
#include "thread.h"
#include "worker.h"

namespace qh {

int* argc = nullptr;
char*** argv = nullptr;

void init(int& ac, char**& av) {
  argc = &ac;
  argv = &av;
  initCommunicableEnv();
  initBuffers();
  resetScheduler();
  initSynchron();
  initThreadsEnv();
  initReactiveThreadsEnv();
  initRunnersEnv();
  initWorkersEnv();
  loadParameters(ac, av);
  initRMC(ac, av);
  // Last, so that the log of a further run starts empty.
  initDebugging();
}

} // namespace qh
