/*
 * Gives parser tests a command line built from a list of words, a parser made from it, and a
 * temporary file that lasts as long as its object.
 */
#ifndef PARSER_TEST_UTIL_H
#define PARSER_TEST_UTIL_H

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "vyParser.h"

// A command line as main() would get it; "prog" is argv[0].
class Args
{
public:
  explicit Args(const std::vector<std::string>& given) : words(1, "prog")
  {
    words.insert(words.end(), given.begin(), given.end());
    // Pointers are taken only once the vector is full, because growing it could move the strings
    // and leave earlier pointers dangling.
    for (std::size_t i = 0; i < words.size(); ++i)
      ptrs.push_back(words[i].c_str());
    ptrs.push_back(nullptr);
  }
  unsigned argc() const { return static_cast<unsigned>(words.size()); }
  const char* const* argv() const { return ptrs.data(); }

private:
  std::vector<std::string> words;
  std::vector<const char*> ptrs;
};

inline std::unique_ptr<vyParser> makeParser(const std::vector<std::string>& words,
                                            const std::string& description = "")
{
  // The words die with this function, so argv is valid only while the parser's constructor runs.
  Args args(words);
  return std::unique_ptr<vyParser>(new vyParser(args.argc(), args.argv(), description));
}

// A file in the test's working directory, removed when the test ends.
class TempFile
{
public:
  TempFile(const std::string& name, const std::string& content) : path(name)
  {
    std::ofstream out(path.c_str());
    out << content;
  }
  ~TempFile() { std::remove(path.c_str()); }
  const std::string path;
};

#endif
