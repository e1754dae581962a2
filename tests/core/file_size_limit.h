#ifndef TESTS_FILE_SIZE_LIMIT_H
#define TESTS_FILE_SIZE_LIMIT_H

#include <sys/resource.h>

#include <csignal>

// Limits the files this process writes to `bytes`, the signal ignored, so a
// write past the limit fails (EFBIG) instead of ending the process. For a
// death test's child only.
inline void limitFileSize(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit lim;
  lim.rlim_cur = lim.rlim_max = bytes;
  setrlimit(RLIMIT_FSIZE, &lim);
}

#endif
