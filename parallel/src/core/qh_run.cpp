/*
 * Starts local runner threads first; each blocks before its algorithm until
 * notifyContextInitialized.
 */
#include "qh_run.h"

#include "rmc.h"
#include "runner.h"

namespace qh {

void run() {
  startRunners();
  runRMC();
}

} // namespace qh
