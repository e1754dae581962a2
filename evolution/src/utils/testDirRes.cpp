#include "testDirRes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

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

}  // namespace

bool testDirRes(std::string dir, bool erase) {
  if (dir.empty()) return fail(dir, "empty directory name refused");
  if (isRoot(dir)) return fail(dir, "the root directory is refused");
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
    if (unlinkat(fd, e->d_name, 0) != 0) {
      fail(dir, std::string("cannot remove ") + e->d_name + ": " + std::strerror(errno));
      ok = false;
    }
  }
  closedir(d);
  return ok;
}
