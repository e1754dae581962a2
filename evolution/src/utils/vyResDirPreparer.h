#ifndef VY_RES_DIR_PREPARER_H
#define VY_RES_DIR_PREPARER_H

#include <stdexcept>
#include <string>
#include <vector>

#include "testDirRes.h"
#include "vyUpdater.h"

// Prepares the results folder (vyResDirHold::prepare) on its first call, so
// that nothing in the folder is erased or created before the run has
// started: a refused option, a help request or a builder's refusal leave it
// as it was. Placed in the checkpoint before every saver and monitor that
// writes there. The files in keep (the one the run loaded from, the
// parameter file) survive the emptying. The folder stays held for this run
// until the preparer is destroyed. Throws std::runtime_error, naming the
// folder and the reason, when the folder cannot be prepared.
class vyResDirPreparer : public vyUpdater {
 public:
  vyResDirPreparer(std::string dir, bool erase, std::vector<std::string> keep)
      : dir(dir), erase(erase), keep(keep), done(false) {}

  // A file the run writes line by line, by its name in the folder: emptied
  // by the first call.
  void addFreshFile(const std::string& name) { names.fresh.push_back(name); }

  // The state files of a saver, "<base><n>.<extension>" and, with lastGen,
  // "<base>LastGen.<extension>", base being the saver's prefix in the folder.
  void addStateFiles(const std::string& base, const std::string& extension, bool lastGen) {
    names.states.push_back(vyResultNames::States{base, extension, lastGen});
  }

  void operator()() override {
    if (done) return;
    const std::string why = hold.prepare(dir, erase, keep, names);
    if (!why.empty())
      throw std::runtime_error("vyResDirPreparer: the results folder \"" + dir + "\" could not be prepared: " + why);
    done = true;
  }

  std::string className() const override { return "vyResDirPreparer"; }

 private:
  std::string dir;
  bool erase;
  std::vector<std::string> keep;
  vyResultNames names;
  vyResDirHold hold;
  bool done;
};

#endif
