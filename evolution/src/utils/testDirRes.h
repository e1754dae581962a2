#ifndef VY_TEST_DIR_RES_H
#define VY_TEST_DIR_RES_H

#include <string>
#include <vector>

// Why dir cannot take result files, or empty when it can; looks only, so a
// program can refuse a folder before anything is changed. Refused: an empty
// name, the root, a link, anything that is not a directory, a missing folder
// whose parent is not a writable directory, a folder without write access,
// and, with erase, the working directory, any folder that holds it and the
// home folder ($HOME), whose files emptying would destroy.
std::string resDirProblem(const std::string& dir, bool erase);

// Makes dir usable for result files: refuses what resDirProblem refuses,
// creates dir when missing and, with erase, removes the regular files
// directly inside it (nothing else: no subdirectory, no link, nothing through
// a link, none of the files named in keep). False, with a message on
// standard error, on failure.
bool testDirRes(std::string dir, bool erase, const std::vector<std::string>& keep = {});

#endif
