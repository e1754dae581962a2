#ifndef VY_FILE_MONITOR_H
#define VY_FILE_MONITOR_H

#include <string>

#include "vyMonitor.h"

// Appends the watched values to a file, one line per call, separated by the
// delimiter; with the header flag the parameters' names head the file.
// Unless keep is set, construction empties the file so a run starts afresh.
// A file that cannot be opened, or a line that does not reach it (checked
// once flushed: a full disk, a size limit), throws std::runtime_error naming
// the file.
class vyFileMonitor : public vyMonitor {
 public:
  vyFileMonitor(std::string filename, std::string delim = " ", bool keep = false, bool header = false);

  vyMonitor& operator()() override;
  std::string className() const override { return "vyFileMonitor"; }

 private:
  std::string filename;
  std::string delim;
  bool keep;
  bool header;
  bool firstCall;
};

#endif
