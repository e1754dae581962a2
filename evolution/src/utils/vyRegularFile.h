#ifndef VY_REGULAR_FILE_H
#define VY_REGULAR_FILE_H

#include <ext/stdio_filebuf.h>

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

// Files a program reads or writes by name are regular files: a FIFO would
// block the run forever, a device (/dev/zero) would feed it without end, and
// an output name that is a link would write outside the folder the user
// named. These open without blocking and refuse anything else. On failure
// they return -1 (or null) and set why to a short reason ("not a regular
// file", or the system's text), for the caller's own message naming the file.

// The reason a reader adds to its own message: " (not a regular file)" for a
// file refused as not regular, nothing otherwise (a missing file's message
// stays as it always was).
std::string vyNotRegularNote(const std::string& why);

// Opens name for reading, following links (an instance may be linked in).
int vyOpenRegularForReading(const std::string& name, std::string& why);

// Opens name for writing, creating it (mode 0644 less the umask) when missing;
// never through a final link. flags adds O_TRUNC, O_APPEND or O_EXCL.
int vyOpenRegularForWriting(const std::string& name, int flags, std::string& why);
// The same for name within the open folder dir (as openat does).
int vyOpenRegularForWriting(int dir, const std::string& name, int flags, std::string& why);

// Creates a fresh temporary beside file, named file + ".part." and six
// characters, exclusively: never an existing file or a link, so no two
// writers share one. Returns its descriptor and sets name, or -1 and why.
int vyCreateTemporary(const std::string& file, std::string& name, std::string& why);

// Whether a folder entry is named as such a temporary (left by a killed save).
bool vyIsTemporaryName(const std::string& entry);

// A stream over a descriptor it owns and closes.
class vyFdIStream : public std::istream {
 public:
  explicit vyFdIStream(int fd);

 private:
  __gnu_cxx::stdio_filebuf<char> buf;
};

class vyFdOStream : public std::ostream {
 public:
  explicit vyFdOStream(int fd);
  ~vyFdOStream() override;
  // Flushes and closes; false when anything written was lost (a full disk,
  // a file size limit). With sync, the data is also on the disk first. The
  // stream is unusable afterwards.
  bool close(bool sync = false);

 private:
  __gnu_cxx::stdio_filebuf<char> buf;
  bool closed = false;
};

// Replaces file with what write puts into the stream, so that the previous
// file stays whole until the new one is complete: the text goes to a fresh
// temporary beside file, which is closed and then renamed over file (a link
// standing there is replaced, never followed). When durable, the temporary's
// data reach the disk before the rename and the rename before the return, so
// a crash or a power loss leaves the old file or the new one, never neither.
// On failure the temporary is removed, why is set and false returned;
// lost (when given) tells a text that did not reach the disk whole from a
// file that could not be made or put in place.
bool vyReplaceFile(const std::string& file, const std::function<void(std::ostream&)>& write, bool durable,
                   std::string& why, bool* lost = nullptr);

std::unique_ptr<vyFdIStream> vyRegularInput(const std::string& name, std::string& why);
std::unique_ptr<vyFdOStream> vyRegularOutput(const std::string& name, int flags, std::string& why);

#endif
