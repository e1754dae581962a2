#ifndef VY_TEST_DIR_RES_H
#define VY_TEST_DIR_RES_H

#include <string>

// Makes dir usable for result files: creates it when missing and, with
// erase, removes the regular files directly inside it (nothing else: no
// subdirectory, no link, nothing through a link). Refuses an empty name and
// the root directory. False, with a message on standard error, on failure.
bool testDirRes(std::string dir, bool erase);

#endif
