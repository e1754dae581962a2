#ifndef VY_RES_DIR_PREPARER_H
#define VY_RES_DIR_PREPARER_H

#include <fcntl.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "testDirRes.h"
#include "vyRegularFile.h"
#include "vyUpdater.h"

// Prepares the results folder (testDirRes) on its first call and then
// empties the files that the run writes line by line, so that nothing in the
// folder is erased or created before the run has started: a refused option,
// a help request or a builder's refusal leave it as it was. Placed in the
// checkpoint before every saver and monitor that writes there. The files in
// keep (the one the run loaded from, the parameter file) survive the
// emptying. Throws std::runtime_error when the folder cannot be prepared.
class vyResDirPreparer : public vyUpdater {
 public:
  vyResDirPreparer(std::string dir, bool erase, std::vector<std::string> keep)
      : dir(dir), erase(erase), keep(keep), done(false) {}

  // Emptied by the first call.
  void addFreshFile(const std::string& name) { fresh.push_back(name); }

  void operator()() override {
    if (done) return;
    if (!testDirRes(dir, erase, keep))
      throw std::runtime_error("vyResDirPreparer: the results folder \"" + dir + "\" could not be prepared");
    for (const std::string& name : fresh) {
      std::string why;  // never through a link, never a FIFO
      if (!vyRegularOutput(name, O_TRUNC, why))
        throw std::runtime_error("vyResDirPreparer: could not create " + name + " (" + why + ")");
    }
    done = true;
  }

  std::string className() const override { return "vyResDirPreparer"; }

 private:
  std::string dir;
  bool erase;
  std::vector<std::string> keep;
  std::vector<std::string> fresh;
  bool done;
};

#endif
