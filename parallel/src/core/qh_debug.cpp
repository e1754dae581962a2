#include "qh_debug.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "node.h"

namespace {

std::atomic<bool> debug{false};
char host[1000] = "";
std::vector<FILE*> files;

// One lock per process keeps the lines of different threads whole and guards
// the host name and the file list.
std::mutex log_mutex;

// Without a final "/", with which the system would follow a link at the name.
const char* const log_dir = "./log";

} // namespace

void setDebugMode(bool mode) {
  std::lock_guard<std::mutex> lock(log_mutex);
  debug = mode;
  if (gethostname(host, sizeof host) != 0)
    host[0] = '\0';
  host[sizeof host - 1] = '\0';
}

bool isDebugMode() { return debug; }

void initDebugging() {
  mkdir(log_dir, 0700);
  // Neither the folder nor the file is reached through a link: a link
  // planted at either name must not redirect the write (or the emptying).
  const int dir = open(log_dir, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  const std::string name = std::to_string(getNodeRank());
  const int fd = dir < 0 ? -1 : openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  const int error = errno;
  if (dir >= 0)
    close(dir);
  if (fd < 0) {
    // Asked for, the log must be written; otherwise the run needs none.
    if (debug)
      fatalError(std::string("--debug=true: the debug log ") + (dir < 0 ? "folder ./log" : "file ./log/" + name) +
                 " cannot be used (" + std::strerror(error) + "); make ./log a folder of its own, writable, or run without --debug");
    return;
  }
  FILE* f = fdopen(fd, "w");
  if (f == nullptr) {
    close(fd);
    return;
  }
  std::lock_guard<std::mutex> lock(log_mutex);
  files.push_back(f);
}

void printDebugMessage(const char* msg) {
  if (!debug)
    return;
  if (msg == nullptr)
    msg = "";
  std::lock_guard<std::mutex> lock(log_mutex);
  char date[64];
  std::time_t now = std::time(nullptr);
  if (ctime_r(&now, date) == nullptr)
    date[0] = '\0';
  date[std::strcspn(date, "\n")] = '\0';
  for (FILE* f : files) {
    std::fprintf(f, "[%s][%s]: ", host, date);
    std::fputs(msg, f);
    std::fputc('\n', f);
    std::fflush(f);
  }
}

void printDebugMessage(const std::string& msg) { printDebugMessage(msg.c_str()); }

void endDebugging() {
  std::lock_guard<std::mutex> lock(log_mutex);
  for (FILE* f : files)
    if (f != stdout)
      std::fclose(f);
  files.clear();
}
