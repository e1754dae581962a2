#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "vyCountedStateSaver.h"
#include "vyOutputStatus.h"
#include "vyTimedStateSaver.h"

namespace {
// Syncing a save costs a disk flush, which can outweigh many generations;
// VY_SYNC_SAVES=last trades the intermediate saves' durability for speed.
bool syncEveryCountedSave() {
  const char* value = std::getenv("VY_SYNC_SAVES");
  if (value == nullptr || std::strcmp(value, "all") == 0) return true;
  if (std::strcmp(value, "last") == 0) return false;
  throw std::runtime_error(std::string("vyCountedStateSaver: VY_SYNC_SAVES must be \"all\" or \"last\", while a value "
                                       "of \"") + value + "\" was given");
}
}  // namespace

vyCountedStateSaver::vyCountedStateSaver(const vyState& s, unsigned i, unsigned c, bool last,
                                         std::string p, std::string e)
    : state(s), interval(i), counter(c), saveOnLastCall(last), prefix(p), extension(e),
      syncEvery(syncEveryCountedSave()) {}

std::string vyCountedStateSaver::fileName(unsigned n) const {
  std::ostringstream os;
  os << prefix << n << '.' << extension;
  return os.str();
}

std::string vyCountedStateSaver::lastFileName() const { return prefix + "LastGen." + extension; }

void vyCountedStateSaver::operator()() {
  ++counter;
  if (interval != 0 && counter % interval == 0 && !state.save(fileName(counter), syncEvery))
    vyOutputStatus::recordFailure();
}

void vyCountedStateSaver::lastCall() {
  if (saveOnLastCall && !state.save(lastFileName())) vyOutputStatus::recordFailure();
}

vyTimedStateSaver::vyTimedStateSaver(const vyState& s, std::time_t i, std::string p, std::string e)
    : state(s), interval(i), lastSave(std::time(nullptr)), firstTime(lastSave), prefix(p), extension(e) {}

void vyTimedStateSaver::operator()() {
  std::time_t now = std::time(nullptr);
  if (now - lastSave < interval) return;
  std::ostringstream os;
  os << prefix << (now - firstTime) << '.' << extension;
  if (!state.save(os.str())) vyOutputStatus::recordFailure();
  lastSave = now;
}
