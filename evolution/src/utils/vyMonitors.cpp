#include <fcntl.h>

#include <iostream>
#include <memory>
#include <stdexcept>

#include "vyFileMonitor.h"
#include "vyRegularFile.h"
#include "vyStdoutMonitor.h"

vyMonitor& vyStdoutMonitor::operator()() {
  if (verbose) {
    for (const vyParam* p : vec) std::cout << p->longName() << ": " << p->getValue() << '\n';
  } else {
    if (header && firstTime) {
      for (std::size_t i = 0; i < vec.size(); ++i) std::cout << (i ? delim : "") << vec[i]->longName();
      std::cout << '\n';
    }
    firstTime = false;
    for (std::size_t i = 0; i < vec.size(); ++i) std::cout << (i ? delim : "") << vec[i]->getValue();
    std::cout << '\n';
  }
  // Standard output may be a file on a full disk: its lines are as much a
  // result as best.xg's.
  std::cout.flush();
  if (!std::cout) throw std::runtime_error("vyStdoutMonitor: Could not write to standard output");
  return *this;
}

namespace {
// The monitor's file is created, never reached through a link, and only a
// regular file: a FIFO there would block the run.
std::unique_ptr<vyFdOStream> openMonitorFile(const std::string& name, int flags) {
  std::string why;
  std::unique_ptr<vyFdOStream> os = vyRegularOutput(name, flags, why);
  if (!os) throw std::runtime_error("vyFileMonitor: Could not open " + name + " (" + why + ")");
  return os;
}
}  // namespace

vyFileMonitor::vyFileMonitor(std::string file, std::string d, bool k, bool h)
    : filename(file), delim(d), keep(k), header(h), firstCall(true) {
  if (!keep) openMonitorFile(filename, O_TRUNC)->close();
}

vyMonitor& vyFileMonitor::operator()() {
  std::unique_ptr<vyFdOStream> os = openMonitorFile(filename, O_APPEND);
  if (header && firstCall) {
    for (std::size_t i = 0; i < vec.size(); ++i) *os << (i ? delim : "") << vec[i]->longName();
    *os << '\n';
  }
  firstCall = false;
  for (std::size_t i = 0; i < vec.size(); ++i) *os << (i ? delim : "") << vec[i]->getValue();
  *os << '\n';
  // A write error (a full disk, a size limit) shows only once the buffer is
  // flushed.
  if (!os->close()) throw std::runtime_error("vyFileMonitor: Could not write to " + filename);
  return *this;
}
