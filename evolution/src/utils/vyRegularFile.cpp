#include "vyRegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char notRegular[] = "not a regular file";

// Opened with O_NONBLOCK so that a FIFO without a peer answers at once; the
// flag is dropped again once the file is known to be regular.
int openRegular(int dir, const std::string& name, int flags, std::string& why) {
  const int fd = openat(dir, name.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == ELOOP && (flags & O_NOFOLLOW))
      why = "a link is refused";
    else if (errno == ENXIO)  // a FIFO opened for writing with no reader
      why = notRegular;
    else
      why = std::strerror(errno);
    return -1;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = notRegular;
    close(fd);
    return -1;
  }
  const int fl = fcntl(fd, F_GETFL);
  if (fl == -1 || fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) == -1) {
    why = std::strerror(errno);
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::string vyNotRegularNote(const std::string& why) {
  return why == notRegular ? " (" + why + ")" : std::string();
}

int vyOpenRegularForReading(const std::string& name, std::string& why) {
  return openRegular(AT_FDCWD, name, O_RDONLY, why);
}

int vyOpenRegularForWriting(const std::string& name, int flags, std::string& why) {
  return vyOpenRegularForWriting(AT_FDCWD, name, flags, why);
}

int vyOpenRegularForWriting(int dir, const std::string& name, int flags, std::string& why) {
  return openRegular(dir, name, O_WRONLY | O_CREAT | O_NOFOLLOW | flags, why);
}

namespace {
const char temporaryMark[] = ".part.";
const std::size_t temporaryTail = 6;  // mkostemp's XXXXXX
}  // namespace

int vyCreateTemporary(const std::string& file, std::string& name, std::string& why) {
  std::string pattern = file + temporaryMark + std::string(temporaryTail, 'X');
  const int fd = mkostemp(&pattern[0], O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return -1;
  }
  fchmod(fd, 0644);  // mkostemp gives 0600; state files are read by others too
  name = pattern;
  return fd;
}

bool vyIsTemporaryName(const std::string& entry) {
  const std::size_t mark = sizeof(temporaryMark) - 1;
  if (entry.size() <= mark + temporaryTail) return false;
  const std::size_t at = entry.size() - temporaryTail - mark;
  if (entry.compare(at, mark, temporaryMark) != 0) return false;
  for (std::size_t i = entry.size() - temporaryTail; i < entry.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
  return true;
}

vyFdIStream::vyFdIStream(int fd) : std::istream(nullptr), buf(fd, std::ios::in) { init(&buf); }

vyFdOStream::vyFdOStream(int fd) : std::ostream(nullptr), buf(fd, std::ios::out) { init(&buf); }

vyFdOStream::~vyFdOStream() {
  if (!closed) buf.close();
}

bool vyFdOStream::close(bool sync) {
  if (closed) return false;
  closed = true;
  const bool flushed = static_cast<bool>(flush()) && (!sync || fsync(buf.fd()) == 0);
  // stdio_filebuf closes its descriptor and reports a failed close.
  const bool ok = buf.close() != nullptr && flushed;
  if (!ok) setstate(std::ios::badbit);
  return ok;
}

namespace {

// The rename is an entry of the folder: it is on the disk only once the
// folder is synced. A file system that cannot sync a folder says EINVAL; it
// has nothing more to do.
bool syncFolderOf(const std::string& file, std::string& why) {
  const std::string::size_type slash = file.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool ok = fd >= 0 && (fsync(fd) == 0 || errno == EINVAL);
  if (!ok) why = std::string("the folder could not be synced: ") + std::strerror(errno);
  if (fd >= 0) close(fd);
  return ok;
}

}  // namespace

bool vyReplaceFile(const std::string& file, const std::function<void(std::ostream&)>& write, bool durable,
                   std::string& why, bool* lost) {
  if (lost) *lost = false;
  std::string part;
  const int fd = vyCreateTemporary(file, part, why);
  if (fd < 0) return false;
  bool written;
  try {
    vyFdOStream os(fd);
    errno = 0;
    write(os);
    written = os.close(durable);
  } catch (...) {
    unlink(part.c_str());
    throw;
  }
  if (written && std::rename(part.c_str(), file.c_str()) == 0) {
    if (!durable || syncFolderOf(file, why)) return true;
    if (lost) *lost = true;
    return false;
  }
  why = errno != 0 ? std::strerror(errno) : "the text could not be written whole";
  if (lost) *lost = !written;
  unlink(part.c_str());
  return false;
}

std::unique_ptr<vyFdIStream> vyRegularInput(const std::string& name, std::string& why) {
  const int fd = vyOpenRegularForReading(name, why);
  if (fd < 0) return nullptr;
  return std::unique_ptr<vyFdIStream>(new vyFdIStream(fd));
}

std::unique_ptr<vyFdOStream> vyRegularOutput(const std::string& name, int flags, std::string& why) {
  const int fd = vyOpenRegularForWriting(name, flags, why);
  if (fd < 0) return nullptr;
  return std::unique_ptr<vyFdOStream>(new vyFdOStream(fd));
}
