#include <sstream>

#include "vyCountedStateSaver.h"
#include "vyOutputStatus.h"
#include "vyTimedStateSaver.h"

vyCountedStateSaver::vyCountedStateSaver(const vyState& s, unsigned i, unsigned c, bool last,
                                         std::string p, std::string e)
    : state(s), interval(i), counter(c), saveOnLastCall(last), prefix(p), extension(e) {}

std::string vyCountedStateSaver::fileName(unsigned n) const {
  std::ostringstream os;
  os << prefix << n << '.' << extension;
  return os.str();
}

std::string vyCountedStateSaver::lastFileName() const { return prefix + "LastGen." + extension; }

void vyCountedStateSaver::operator()() {
  ++counter;
  if (interval != 0 && counter % interval == 0 && !state.save(fileName(counter))) vyOutputStatus::recordFailure();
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
