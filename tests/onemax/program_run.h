#ifndef ONEMAX_PROGRAM_RUN_H
#define ONEMAX_PROGRAM_RUN_H

// The tests' OneMax program run as a process, and the files it leaves.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

struct Result
{
  int status;
  std::string out, err;
};

inline std::string slurp(const std::string& path)
{
  std::ifstream in(path.c_str());
  std::ostringstream os;
  os << in.rdbuf();
  return os.str();
}

// Whether anything stands at path, a link included (not followed).
inline bool exists(const std::string& path)
{
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

inline void write(const std::string& path, const std::string& text) { std::ofstream(path.c_str()) << text; }

// Runs the program with each argument as it stands (no shell), standard
// output and error into the files out and err; inChild runs first in the
// child (limits, working directory) and false from it ends the child with
// 126. The exit status, or -1 when the program did not exit.
inline int execProgram(const std::vector<std::string>& args, const std::string& out, const std::string& err,
                       const std::function<bool()>& inChild)
{
  const pid_t pid = fork();
  if (pid == 0)
  {
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 || !inChild())
      _exit(126);
    std::vector<std::string> words = {ONEMAX_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
      argv.push_back(&w[0]);
    argv.push_back(nullptr);
    execv(ONEMAX_PROGRAM, argv.data());
    _exit(127);
  }
  int rc = 0;
  waitpid(pid, &rc, 0);
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

#endif
