#include <fstream>
#include <iostream>
#include <stdexcept>

#include "vyFileMonitor.h"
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

vyFileMonitor::vyFileMonitor(std::string file, std::string d, bool k, bool h)
    : filename(file), delim(d), keep(k), header(h), firstCall(true) {
  if (!keep) {
    std::ofstream os(filename.c_str(), std::ios::out | std::ios::trunc);
    if (!os) throw std::runtime_error("vyFileMonitor: Could not open " + filename);
  }
}

vyMonitor& vyFileMonitor::operator()() {
  std::ofstream os(filename.c_str(), std::ios::out | std::ios::app);
  if (!os) throw std::runtime_error("vyFileMonitor: Could not open " + filename);
  if (header && firstCall) {
    for (std::size_t i = 0; i < vec.size(); ++i) os << (i ? delim : "") << vec[i]->longName();
    os << '\n';
  }
  firstCall = false;
  for (std::size_t i = 0; i < vec.size(); ++i) os << (i ? delim : "") << vec[i]->getValue();
  os << '\n';
  // A write error (a full disk, a size limit) shows only once the buffer is
  // flushed.
  os.close();
  if (os.fail()) throw std::runtime_error("vyFileMonitor: Could not write to " + filename);
  return *this;
}
