#include "testDirRes.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "vyLauncherRank.h"
#include "vyRegularFile.h"

namespace {

bool fail(const std::string& dir, const std::string& why) {
  std::cerr << "testDirRes: " << why << " (directory \"" << dir << "\")" << std::endl;
  return false;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool isRoot(const struct stat& d) {
  struct stat root;
  return stat("/", &root) == 0 && sameFile(d, root);
}

// The name without a trailing "/" or "/.": with them the system resolves a
// final link even when asked not to follow one.
std::string withoutTrailingSlash(std::string dir) {
  for (;;) {
    if (dir.size() > 1 && dir.back() == '/')
      dir.pop_back();
    else if (dir.size() > 2 && dir.compare(dir.size() - 2, 2, "/.") == 0)
      dir.resize(dir.size() - 2);
    else
      return dir;
  }
}

// The resolved name of an existing path, or empty; only ever shown.
std::string resolved(const std::string& path) {
  char* r = realpath(path.c_str(), nullptr);
  if (r == nullptr) return std::string();
  std::string result(r);
  free(r);
  return result;
}

std::string parentOf(const std::string& path) {
  const std::string::size_type slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// "" when target is not the working directory or one of its ancestors, else
// which. Walked by descriptors, so no name is resolved twice.
const char* relationToWorkingDirectory(const struct stat& target) {
  int at = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  const char* why = nullptr;
  for (bool first = true; at >= 0 && why == nullptr; first = false) {
    struct stat here, up;
    const int parent = openat(at, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fstat(at, &here) == 0 && sameFile(here, target))
      why = first ? "is the working directory" : "holds the working directory";
    const bool top = parent < 0 || fstat(parent, &up) != 0 || sameFile(here, up);
    close(at);
    at = parent;
    if (top) break;
  }
  if (at >= 0) close(at);
  return why;
}

// Whether target is the home folder: $HOME's, or the password database's,
// which stands when HOME is unset, empty or names another folder.
bool isHome(const struct stat& target) {
  std::vector<std::string> homes;
  if (const char* home = std::getenv("HOME")) homes.push_back(home);
  struct passwd entry, *pw = nullptr;
  std::vector<char> text(16384);
  if (getpwuid_r(getuid(), &entry, text.data(), text.size(), &pw) == 0 && pw != nullptr && pw->pw_dir != nullptr)
    homes.push_back(pw->pw_dir);
  for (const std::string& home : homes) {
    struct stat st;
    if (!home.empty() && stat(home.c_str(), &st) == 0 && sameFile(st, target)) return true;
  }
  return false;
}

// Why emptying dir, the folder target, would destroy files that are not
// results, or empty.
std::string dangerOfErasing(const std::string& dir, const struct stat& target) {
  const char* why = relationToWorkingDirectory(target);
  if (why == nullptr && isHome(target)) why = "is the home folder";
  if (why == nullptr) return std::string();
  const std::string name = resolved(dir);
  return "with erase on, \"" + dir + "\" " + (name.empty() ? "" : "(" + name + ") ") + why +
         ", whose files would all be removed: give the results a folder of their own, or --eraseDir=0";
}

// How an entry that is not a regular file is named in a refusal.
const char* kindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// The folders this process holds, by identity, each with its locked
// descriptor; one mutex serialises every preparation, so a second hold sees
// the folder as the first left it.
struct Held {
  int fd;
  int holds;
  std::set<std::string> emptied;  // fresh files already emptied
};
std::mutex heldMutex;
std::map<std::pair<dev_t, ino_t>, Held>& heldFolders() {
  static std::map<std::pair<dev_t, ino_t>, Held> held;
  return held;
}

struct Entry {
  std::string name;
  mode_t mode;
  std::pair<dev_t, ino_t> id;
};

// The entries directly in the folder fd, without following any link.
bool listFolder(int fd, std::vector<Entry>& entries, std::string& why) {
  const int copy = dup(fd);
  DIR* d = copy < 0 ? nullptr : fdopendir(copy);
  if (d == nullptr) {
    why = std::string("cannot list: ") + std::strerror(errno);
    if (copy >= 0) close(copy);
    return false;
  }
  while (struct dirent* e = readdir(d)) {
    struct stat st;
    const std::string name = e->d_name;
    if (name == "." || name == ".." || fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    entries.push_back(Entry{name, st.st_mode, std::make_pair(st.st_dev, st.st_ino)});
  }
  closedir(d);
  return true;
}

}  // namespace

bool vyResultNames::writes(const std::string& entry) const {
  if (vyIsTemporaryName(entry)) return writes(entry.substr(0, entry.rfind(".part.")));
  if (std::find(fresh.begin(), fresh.end(), entry) != fresh.end()) return true;
  for (const States& s : states) {
    const std::string tail = "." + s.extension;
    if (entry.size() <= s.base.size() + tail.size() || entry.compare(0, s.base.size(), s.base) != 0 ||
        entry.compare(entry.size() - tail.size(), tail.size(), tail) != 0)
      continue;
    const std::string n = entry.substr(s.base.size(), entry.size() - s.base.size() - tail.size());
    if (s.lastGen && n == "LastGen") return true;
    if (std::all_of(n.begin(), n.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) return true;
  }
  return false;
}

std::string resDirProblem(const std::string& dir, bool erase) {
  if (dir.empty()) return "empty directory name refused";
  const std::string path = withoutTrailingSlash(dir);
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) {
    if (errno == ENOTDIR) return "a path under a file is refused";
    if (errno != ENOENT) return std::string("not a usable directory: ") + std::strerror(errno);
    const std::string parent = parentOf(path);
    struct stat up;
    if (stat(parent.c_str(), &up) != 0 || !S_ISDIR(up.st_mode))
      return "cannot create: its parent \"" + parent + "\" is not an existing directory";
    if (access(parent.c_str(), W_OK | X_OK) != 0)
      return "cannot create: no permission to write in \"" + parent + "\"";
    return std::string();
  }
  if (isRoot(st)) return "the root directory is refused: give the results a folder of their own";
  if (S_ISLNK(st.st_mode)) return "a link is refused, so nothing is written or emptied through it";
  if (!S_ISDIR(st.st_mode)) return "not a directory";
  if (access(path.c_str(), W_OK | X_OK) != 0) return "no permission to write in it";
  return erase ? dangerOfErasing(path, st) : std::string();
}

vyResDirHold::~vyResDirHold() {
  if (!held) return;
  std::lock_guard<std::mutex> lock(heldMutex);
  auto it = heldFolders().find(std::make_pair(device, inode));
  if (it != heldFolders().end() && --it->second.holds == 0) {
    close(it->second.fd);  // releases the lock
    heldFolders().erase(it);
  }
}

std::string vyResDirHold::prepare(const std::string& dir, bool erase, const std::vector<std::string>& keep,
                                  const vyResultNames& names) {
  if (held) return "this hold already has a folder";
  std::lock_guard<std::mutex> lock(heldMutex);
  const std::string problem = resDirProblem(dir, erase);
  if (!problem.empty()) return problem;
  const std::string path = withoutTrailingSlash(dir);

  if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
    return std::string("cannot create: ") + std::strerror(errno);

  // Opened without following a final link, so erasing never reaches into a
  // directory that a link points to; every later check is on this folder.
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::string("not a usable directory: ") + std::strerror(errno);
  struct stat st;
  std::string why;
  if (fstat(fd, &st) != 0)
    why = std::string("not a usable directory: ") + std::strerror(errno);
  else if (isRoot(st))
    why = "the root directory is refused: give the results a folder of their own";
  else if (erase)
    why = dangerOfErasing(path, st);
  const auto id = std::make_pair(st.st_dev, st.st_ino);
  auto known = heldFolders().find(id);
  const bool joined = why.empty() && known != heldFolders().end();
  if (why.empty() && !joined && flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK)
      why = std::string("cannot lock: ") + std::strerror(errno);
    else if (vyLauncherRank() >= 0)
      why = "in use by another run, or by another process of this MPI job, which holds its lock: "
            "give each process of the job its own --resDir";
    else
      why = "in use by another run, which holds its lock: wait for it to end, or give this run a "
            "folder of its own";
  }

  // Nothing is removed before every entry has passed.
  std::vector<Entry> entries;
  if (why.empty()) listFolder(fd, entries, why);
  const bool removeLinks = erase && !joined;
  for (const Entry& e : entries) {
    if (!why.empty()) break;
    if (!S_ISREG(e.mode) && !(S_ISLNK(e.mode) && removeLinks) && names.writes(e.name))
      why = "\"" + path + "/" + e.name + "\" is " + kindOf(e.mode) +
            ", where the run writes a file: remove it, or give the results another folder";
  }

  if (why.empty() && !joined) {
    // The files to spare, by identity: the same file may be named differently.
    std::vector<std::pair<dev_t, ino_t> > spared;
    for (const std::string& name : keep) {
      struct stat k;
      if (!name.empty() && stat(name.c_str(), &k) == 0) spared.emplace_back(k.st_dev, k.st_ino);
    }
    for (const Entry& e : entries) {
      // Under the lock a temporary cannot belong to a live save.
      const bool leftover = S_ISREG(e.mode) && vyIsTemporaryName(e.name) && names.writes(e.name);
      const bool removed = erase ? (S_ISREG(e.mode) || S_ISLNK(e.mode)) : leftover;
      if (!removed || std::find(spared.begin(), spared.end(), e.id) != spared.end()) continue;
      if (unlinkat(fd, e.name.c_str(), 0) != 0 && errno != ENOENT) {
        why = "cannot remove " + e.name + ": " + std::strerror(errno);
        break;
      }
    }
  }

  Held* record = joined ? &known->second : nullptr;
  for (const std::string& name : names.fresh) {
    if (!why.empty()) break;
    if (record != nullptr && record->emptied.count(name) != 0) continue;
    std::string reason;
    const int out = vyOpenRegularForWriting(fd, name, O_TRUNC, reason);  // in the folder checked
    if (out < 0)
      why = "could not create " + path + "/" + name + ": " + reason;
    else
      close(out);
  }

  if (!why.empty()) {
    close(fd);
    return why;
  }
  if (joined) {
    close(fd);
    ++record->holds;
  } else {
    record = &heldFolders().emplace(id, Held{fd, 1, {}}).first->second;
  }
  record->emptied.insert(names.fresh.begin(), names.fresh.end());
  held = true;
  device = id.first;
  inode = id.second;
  return std::string();
}

bool testDirRes(std::string dir, bool erase, const std::vector<std::string>& keep) {
  vyResDirHold hold;
  const std::string why = hold.prepare(dir, erase, keep, vyResultNames());
  return why.empty() || fail(dir, why);
}
