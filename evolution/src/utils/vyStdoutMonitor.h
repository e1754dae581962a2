#ifndef VY_STDOUT_MONITOR_H
#define VY_STDOUT_MONITOR_H

#include <string>

#include "vyMonitor.h"

// Writes the watched values to standard output, one line per call. Verbose
// writes one "name: value" line per parameter instead; with the header flag
// a line of the parameters' names comes before the first line of values.
class vyStdoutMonitor : public vyMonitor {
 public:
  explicit vyStdoutMonitor(bool verboseLines = false, std::string delimiter = "\t", bool headerLine = true)
      : verbose(verboseLines), delim(delimiter), header(headerLine), firstTime(true) {}

  vyMonitor& operator()() override;
  std::string className() const override { return "vyStdoutMonitor"; }

 private:
  bool verbose;
  std::string delim;
  bool header;
  bool firstTime;
};

#endif
