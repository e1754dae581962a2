#ifndef VY_OUTPUT_STATUS_H
#define VY_OUTPUT_STATUS_H

// Remembers, for the whole process, that a write of some output was lost: a
// saver that cannot save reports it and the run goes on, yet the program
// must not end as if its files were whole. A later write that succeeds does
// not make up for a lost one (the state of that generation is gone), so
// nothing clears a failure. Any thread may record.
class vyOutputStatus {
 public:
  static void recordFailure();

  // Whether some write failed.
  static bool failed();

  // The status a program's main returns after a run that went through: 0,
  // or 1 when an output was lost. Standard output is an output too: it is
  // flushed and checked here, and a loss said once on standard error.
  static int exitStatus();
};

#endif
