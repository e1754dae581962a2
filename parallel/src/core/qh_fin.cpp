/*
 * Shuts a run down in dependency order, closing the log only after the last message.
 */
#include "qh_fin.h"

#include "qh_debug.h"
#include "rmc.h"
#include "runner.h"

namespace qh {

void finalize() {
  printDebugMessage("waiting for the termination of all threads");
  joinRunners();
  finalizeRMC();
  the_runners.clear();
  printDebugMessage("this is the end");
  endDebugging();
}

} // namespace qh
