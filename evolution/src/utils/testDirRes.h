#ifndef VY_TEST_DIR_RES_H
#define VY_TEST_DIR_RES_H

#include <sys/types.h>

#include <string>
#include <vector>

// Why dir cannot take result files, or empty when it can; looks only, so a
// program can refuse a folder before anything is changed. Refused: an empty
// name, the root, a link, anything that is not a directory, a missing folder
// whose parent is not a writable directory, a folder without write access,
// and, with erase, the working directory, any folder that holds it and the
// home folder ($HOME and the password database's), whose files emptying
// would destroy.
std::string resDirProblem(const std::string& dir, bool erase);

// What a run writes directly in its result folder, by entry name: fresh
// files, emptied when the run starts, and state files "<base><n>.<ext>" (n
// any number) and, with lastGen, "<base>LastGen.<ext>", each saved through
// a temporary "<file>.part.XXXXXX". The preparation refuses what stands at
// those names and cannot take a file, and removes the temporaries that a
// killed save left there.
struct vyResultNames {
  struct States {
    std::string base, extension;
    bool lastGen;
  };
  std::vector<std::string> fresh;
  std::vector<States> states;

  // Whether the run may write entry, a temporary of such a file included.
  bool writes(const std::string& entry) const;
};

// A run's hold on its result folder: an advisory lock (flock) on the
// folder, taken before anything in it is removed or created and kept until
// the hold ends, so that a run in another process is refused instead of
// emptying the folder or mixing its saves with this run's. Holds of one
// process on one folder (islands, several checkpoints) share the lock and
// count as one run: only the first prepares the folder, so one algorithm's
// preparation never removes another's files mid-run. Thread-safe.
class vyResDirHold {
 public:
  vyResDirHold() = default;
  // One release per hold.
  vyResDirHold(const vyResDirHold&) = delete;
  vyResDirHold& operator=(const vyResDirHold&) = delete;
  ~vyResDirHold();

  // Makes dir usable as testDirRes does, for a run that writes names there,
  // and keeps the hold. Refuses, before anything is changed, a folder that
  // another process holds, and, at one of names, anything but a regular file
  // and (without erase, or when this process already holds the folder) a
  // link. Then, unless this process already held the folder: with erase,
  // removes the regular files and the links directly inside it (a link
  // itself, never what it points to), except those named in keep; without,
  // only the temporaries left at names. Empties the fresh files not yet
  // emptied by this process. Empty, or why dir could not be prepared.
  std::string prepare(const std::string& dir, bool erase, const std::vector<std::string>& keep,
                      const vyResultNames& names);

 private:
  bool held = false;
  dev_t device = 0;
  ino_t inode = 0;
};

// Makes dir usable for result files: refuses what resDirProblem refuses,
// creates dir when missing and, with erase, removes the regular files and
// links directly inside it (nothing else: no subdirectory, nothing through
// a link, none of the files named in keep). A folder that another process
// holds for its run is refused. False, with a message on standard error,
// on failure.
bool testDirRes(std::string dir, bool erase, const std::vector<std::string>& keep = {});

#endif
