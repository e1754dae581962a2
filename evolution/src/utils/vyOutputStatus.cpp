#include "vyOutputStatus.h"

#include <map>
#include <mutex>

namespace {
std::mutex lock;

std::map<std::string, bool>& failures() {
  static std::map<std::string, bool> byOutput;
  return byOutput;
}
}  // namespace

void vyOutputStatus::record(const std::string& output, bool ok) {
  std::lock_guard<std::mutex> guard(lock);
  if (ok)
    failures().erase(output);
  else
    failures()[output] = true;
}

bool vyOutputStatus::failed() {
  std::lock_guard<std::mutex> guard(lock);
  return !failures().empty();
}
