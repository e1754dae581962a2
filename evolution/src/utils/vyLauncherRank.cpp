#include "vyLauncherRank.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <initializer_list>

namespace {

// A rank in a launcher's variable: digits only, within int.
int rankIn(const char* text) {
  if (text == nullptr || *text < '0' || *text > '9') return -1;
  char* end = nullptr;
  errno = 0;
  const long rank = std::strtol(text, &end, 10);
  return errno == 0 && *end == '\0' && rank <= INT_MAX ? static_cast<int>(rank) : -1;
}

}  // namespace

int vyLauncherRank() {
  // MPICH's PMI_RANK counts only with its connection to the launcher: without
  // one, MPI starts the process alone, whatever the variable says.
  if (std::getenv("PMI_FD") || std::getenv("PMI_PORT"))
    if (const char* rank = std::getenv("PMI_RANK")) return rankIn(rank);
  for (const char* name : {"PMIX_RANK", "OMPI_COMM_WORLD_RANK"})
    if (const char* rank = std::getenv(name)) return rankIn(rank);
  return -1;
}
