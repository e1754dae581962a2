#ifndef VY_OUTPUT_STATUS_H
#define VY_OUTPUT_STATUS_H

#include <string>

// Remembers, for the whole process, whether the latest write of each output
// failed: a saver that cannot save reports it and the run goes on, yet the
// program must not end as if its files were whole. Outputs are named by the
// caller (a file, or the family of files one saver writes); any thread may
// record.
class vyOutputStatus {
 public:
  static void record(const std::string& output, bool ok);

  // Whether the latest write of some output failed.
  static bool failed();

  // The status a program ends with after a run that went through: 0, or 1
  // when an output was lost.
  static int exitStatus() { return failed() ? 1 : 0; }
};

#endif
