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
#include <set>
#include <string>
#include <vector>

#include "node.h"
#include "vyOutputStatus.h"
#include "vyRegularFile.h"

namespace {

std::atomic<bool> debug{false};
char host[1000] = "";

struct LogFile {
  FILE* file;
  std::string name;
};
std::vector<LogFile> files;
// The logs whose loss was said: once per process, though a program that
// runs the runtime twice (the TSP solver's two phases) opens its log twice.
std::set<std::string> reported;

// A full disk or a size limit: the log is a result of the run too, so the
// program is told (vyOutputStatus) and the run goes on.
void checkWritten(LogFile& log, bool ok) {
  if (ok)
    return;
  if (reported.insert(log.name).second)
    std::fprintf(stderr, "process of rank %d: could not write the debug log %s\n", getNodeRank(), log.name.c_str());
  vyOutputStatus::recordFailure();
}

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
  // A FIFO at the file's name would block the process: only a regular file.
  std::string why = std::strerror(errno);
  const int fd = dir < 0 ? -1 : vyOpenRegularForWriting(dir, name, O_TRUNC, why);
  if (dir >= 0)
    close(dir);
  if (fd < 0) {
    // Asked for, the log must be written; otherwise the run needs none.
    if (debug)
      fatalError(std::string("--debug=true: the debug log ") + (dir < 0 ? "folder ./log" : "file ./log/" + name) +
                 " cannot be used (" + why + "); make ./log a folder of its own, writable, or run without --debug");
    return;
  }
  FILE* f = fdopen(fd, "w");
  if (f == nullptr) {
    close(fd);
    return;
  }
  std::lock_guard<std::mutex> lock(log_mutex);
  files.push_back(LogFile{f, std::string(log_dir) + "/" + name});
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
  for (LogFile& log : files) {
    std::fprintf(log.file, "[%s][%s]: ", host, date);
    std::fputs(msg, log.file);
    std::fputc('\n', log.file);
    checkWritten(log, std::fflush(log.file) == 0 && !std::ferror(log.file));
  }
}

void printDebugMessage(const std::string& msg) { printDebugMessage(msg.c_str()); }

void endDebugging() {
  std::lock_guard<std::mutex> lock(log_mutex);
  for (LogFile& log : files) {
    const bool ok = !std::ferror(log.file);
    checkWritten(log, std::fclose(log.file) == 0 && ok);
  }
  files.clear();
}
