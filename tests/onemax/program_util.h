#ifndef PROGRAM_UTIL_H
#define PROGRAM_UTIL_H

// What the tests of the OneMax program as a process share.
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

// How a run of the program ended, and what it wrote.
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

#endif
