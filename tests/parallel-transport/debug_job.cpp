// Writes the debug log of every rank from several threads, then checks the
// rank's own file: with the "debug" option on, every line whole and of the
// form "[host][date]: message"; with it off, an empty file.
#include <mpi.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "parallel.h"

namespace {

// Runs one log session per rank and then reads the rank's own file back to judge it. Command-line
// options can first put a symbolic link or a plain file in the log's way, and the check then looks
// at that obstacle instead. The node is set up before any path is formed, since paths contain the
// rank, and logging is ended before the file is read. Each rank's result code is gathered on rank
// 0, and the worst is shared so that all ranks return the same value.
const int threads = 4;
const int lines_per_thread = 200;
// Would come out altered if the logger used a message as a printf format. The escaped backslash
// keeps it on one line.
const char* const tricky = "100% done %s %n %d\\n {}";

std::string logPath() { return "./log//" + std::to_string(getNodeRank()); }

std::vector<std::string> readLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);)
    lines.push_back(l);
  return lines;
}

// Builds the whole line before one write, and returns 1 so a check can report and leave in one
// statement.
int fail(const std::string& why) {
  const std::string line = "rank " + std::to_string(getNodeRank()) + ": FAILED " + why + "\n";
  std::fputs(line.c_str(), stderr);
  return 1;
}

// Makes 803 lines in debug mode: two before the threads start, 4 x 200 from the threads, and one
// from waitBuffers(). The 50 equal letters, 'a' for thread 0 up to 'd' for thread 3, reveal text
// mixed from two threads.
void writeLog() {
  printDebugMessage("launched the parallel runners");
  printDebugMessage(tricky);
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; t++)
    pool.emplace_back([t] {
      for (int i = 0; i < lines_per_thread; i++)
        printDebugMessage("thread " + std::to_string(t) + " line " + std::to_string(i) + " " +
                          std::string(50, 'a' + t));
    });
  for (std::thread& th : pool)
    th.join();
  // Called after the joins because its own message is expected as the last line.
  waitBuffers();
}

int checkOn() {
  char host[1000] = "";
  gethostname(host, sizeof host);
  const std::vector<std::string> lines = readLines(logPath());
  if (lines.size() != 3 + threads * lines_per_thread)
    return fail("expected " + std::to_string(3 + threads * lines_per_thread) + " lines, found " +
                std::to_string(lines.size()));
  // Captures the host, the date and the message, in that order.
  const std::regex form(R"(\[([^\]]*)\]\[([A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4})\]: (.*))");
  // One letter and 49 repeats of the same letter make up the 50 written.
  const std::regex thread_line(R"(thread ([0-9]) line ([0-9]+) ([a-z])\3{49})");
  std::set<std::string> seen;
  for (const std::string& l : lines) {
    std::smatch m;
    if (!std::regex_match(l, m, form))
      return fail("malformed line: " + l);
    if (m[1] != host)
      return fail("wrong host in: " + l);
    seen.insert(m[3]);
    if (l == lines[0] || l == lines[1] || l == lines.back())
      continue;
    std::smatch t;
    const std::string msg = m[3];
    if (!std::regex_match(msg, t, thread_line))
      return fail("mixed line: " + l);
  }
  if (lines[0].find("]: launched the parallel runners") == std::string::npos)
    return fail("first line: " + lines[0]);
  // The substr() start cannot go below zero: a matched line has at least 30 characters before its
  // message, and the tricky text has 23.
  if (lines[1].substr(lines[1].size() - std::string(tricky).size()) != tricky)
    return fail("the message was not written verbatim: " + lines[1]);
  if (lines.back().find("]: waiting the termination of the asynchronous operations to complete") ==
      std::string::npos)
    return fail("last line: " + lines.back());
  // All messages differ, so with the line count already checked, a smaller set means one was
  // repeated in place of another.
  if (seen.size() != lines.size())
    return fail("lines repeated or lost");
  return 0;
}

// A missing file fails too: the log must exist even when nothing is written to it.
int checkEmpty() {
  struct stat st;
  if (stat(logPath().c_str(), &st) != 0)
    return fail("no log file " + logPath());
  if (st.st_size != 0)
    return fail("the log is not empty");
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  bool plant_link = false, block_dir = false, dir_link = false;
  for (int i = 1; i < argc; i++) {
    plant_link = plant_link || std::string(argv[i]) == "--plant-link";
    block_dir = block_dir || std::string(argv[i]) == "--block-log-dir";
    dir_link = dir_link || std::string(argv[i]) == "--plant-dir-link";
  }

  qh::loadParameters(argc, argv);
  initNode(&argc, &argv);
  int argc0 = 0;
  char** argv0 = nullptr;
  initNode(&argc0, &argv0);
  if (MPIThreadedEnv::numberOfInitializations() != 1)
    return fail("MPI was initialised again");

  const std::string target = "target-" + std::to_string(getNodeRank());
  if (plant_link) {
    mkdir("./log/", 0700);
    std::ofstream(target) << "keep\n";
    if (symlink(("../" + target).c_str(), logPath().c_str()) != 0)
      return fail("cannot plant the link");
  }

  if (block_dir && getNodeRank() == 0)
    std::ofstream("log") << "not a directory\n";
  // ./log itself a link to a folder holding files of every rank's name.
  if (dir_link && getNodeRank() == 0) {
    mkdir("elsewhere", 0700);
    for (int r = 0; r < 4; r++)
      std::ofstream("elsewhere/" + std::to_string(r)) << "keep\n";
    if (symlink("elsewhere", "log") != 0)
      return fail("cannot plant the folder link");
  }
  MPI_Barrier(MPI_COMM_WORLD);

  initDebugging();
  writeLog();
  endDebugging();

  int rc = 0;
  const char* verdict = "";
  if (block_dir) {
    // No log can be opened: without the debug mode the run goes on without
    // one, and the file in the way is left as it was.
    std::ifstream in("log");
    std::stringstream content;
    content << in.rdbuf();
    rc = content.str() == "not a directory\n" ? 0 : fail("the file in the log's place was changed");
    verdict = "log skipped";
  } else if (dir_link) {
    std::ifstream in("elsewhere/" + std::to_string(getNodeRank()));
    std::stringstream content;
    content << in.rdbuf();
    rc = content.str() == "keep\n" ? 0 : fail("the log followed the folder link");
    verdict = "folder link not followed";
  } else if (plant_link) {
    std::ifstream in(target);
    std::stringstream content;
    content << in.rdbuf();
    rc = content.str() == "keep\n" ? 0 : fail("the log followed the link");
    verdict = "link not followed";
  } else if (isDebugMode()) {
    rc = checkOn();
    // A new run empties the log of the last one.
    initDebugging();
    endDebugging();
    if (rc == 0)
      rc = checkEmpty();
    verdict = "log ok";
  } else {
    rc = checkEmpty();
    verdict = "log empty";
  }
  // Rank 0 reports for everyone, so the lines of different ranks never mix.
  std::vector<int> all(getNumberOfNodes());
  MPI_Gather(&rc, 1, MPI_INT, all.data(), 1, MPI_INT, 0, MPI_COMM_WORLD);
  int worst = 0;
  if (getNodeRank() == 0)
    for (int r = 0; r < getNumberOfNodes(); r++) {
      if (all[r] == 0)
        std::printf("rank %d: %s\n", r, verdict);
      worst = std::max(worst, all[r]);
    }
  MPI_Bcast(&worst, 1, MPI_INT, 0, MPI_COMM_WORLD);
  return worst;
}
