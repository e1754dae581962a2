#include "testDirRes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <utility>

namespace {

bool fail(const std::string& dir, const std::string& why) {
  std::cerr << "testDirRes: " << why << " (directory \"" << dir << "\")" << std::endl;
  return false;
}

bool isRoot(const std::string& dir) {
  struct stat d, root;
  return stat(dir.c_str(), &d) == 0 && stat("/", &root) == 0 && d.st_dev == root.st_dev &&
         d.st_ino == root.st_ino;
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

// The resolved name of an existing path, or empty.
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

// Why emptying the existing directory dir would destroy files that are not
// results, or empty.
std::string dangerOfErasing(const std::string& dir) {
  const std::string target = resolved(dir);
  if (target.empty()) return std::string();
  const std::string cwd = resolved(".");
  const char* const home = std::getenv("HOME");
  const char* why = nullptr;
  if (target == cwd)
    why = "is the working directory";
  else if (!cwd.empty() && (target == "/" || cwd.compare(0, target.size() + 1, target + "/") == 0))
    why = "holds the working directory";
  else if (home != nullptr && *home != '\0' && target == resolved(home))
    why = "is the home folder";
  if (why == nullptr) return std::string();
  return "with erase on, \"" + dir + "\" (" + target + ") " + why +
         ", whose files would all be removed: give the results a folder of their own, or --eraseDir=0";
}

}  // namespace

std::string resDirProblem(const std::string& dir, bool erase) {
  if (dir.empty()) return "empty directory name refused";
  if (isRoot(dir)) return "the root directory is refused: give the results a folder of their own";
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
  if (S_ISLNK(st.st_mode)) return "a link is refused, so nothing is written or emptied through it";
  if (!S_ISDIR(st.st_mode)) return "not a directory";
  if (access(path.c_str(), W_OK | X_OK) != 0) return "no permission to write in it";
  return erase ? dangerOfErasing(path) : std::string();
}

bool testDirRes(std::string dir, bool erase, const std::vector<std::string>& keep) {
  const std::string problem = resDirProblem(dir, erase);
  if (!problem.empty()) return fail(dir, problem);
  const std::string path = withoutTrailingSlash(dir);

  if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
    return fail(dir, std::string("cannot create: ") + std::strerror(errno));

  // Opened without following a final link, so erasing never reaches into a
  // directory that a link points to.
  int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return fail(dir, std::string("not a usable directory: ") + std::strerror(errno));
  if (!erase) {
    close(fd);
    return true;
  }

  // The files to spare, by identity: the same file may be named differently.
  std::vector<std::pair<dev_t, ino_t> > spared;
  for (const std::string& name : keep) {
    struct stat st;
    if (!name.empty() && stat(name.c_str(), &st) == 0) spared.emplace_back(st.st_dev, st.st_ino);
  }

  DIR* d = fdopendir(fd);
  if (d == nullptr) {
    close(fd);
    return fail(dir, std::string("cannot list: ") + std::strerror(errno));
  }
  bool ok = true;
  while (struct dirent* e = readdir(d)) {
    struct stat st;
    if (fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode)) continue;
    if (std::find(spared.begin(), spared.end(), std::make_pair(st.st_dev, st.st_ino)) != spared.end())
      continue;
    if (unlinkat(fd, e->d_name, 0) != 0) {
      fail(dir, std::string("cannot remove ") + e->d_name + ": " + std::strerror(errno));
      ok = false;
    }
  }
  closedir(d);
  return ok;
}
