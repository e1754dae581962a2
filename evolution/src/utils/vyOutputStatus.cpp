#include "vyOutputStatus.h"

#include <atomic>
#include <cstdio>
#include <iostream>

namespace {
std::atomic<bool> lost{false};
}  // namespace

void vyOutputStatus::recordFailure() { lost = true; }

bool vyOutputStatus::failed() { return lost; }

int vyOutputStatus::exitStatus() {
  // std::cout writes through stdio's stdout, where printf writes too; a
  // failed write shows as the stream's state or stdout's error flag, and the
  // last buffered lines only once flushed.
  const bool flushed = static_cast<bool>(std::cout.flush()) && std::fflush(stdout) == 0;
  if (!flushed || std::ferror(stdout)) {
    std::cerr << "could not write standard output" << std::endl;
    recordFailure();
  }
  return failed() ? 1 : 0;
}
