#include "tsp_reader.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include <unistd.h>

#include "vyRegularFile.h"

namespace
{
// The colon is included, so stray colons before a label or a value are skipped like blanks.
const char* const separators = " \t:";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string printable(const std::string& text)
{
  static const char hex[] = "0123456789abcdef";
  std::string out;
  for (char c : text)
  {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u == '\0')
      out += "\\0";
    else if (u == '\t')
      out += "\\t";
    else if (u == '\r')
      out += "\\r";
    else if (u == '\n')
      out += "\\n";
    else if (u < 0x20 || u >= 0x7f)
    {
      out += "\\x";
      out += hex[u >> 4];
      out += hex[u & 15];
    }
    else
      out += c;
  }
  return out;
}

// Text made only of blanks gives an empty string, because e stops at b.
std::string trimmed(const std::string& s)
{
  std::size_t b = 0;
  while (b < s.size() && isBlank(s[b]))
    ++b;
  std::size_t e = s.size();
  while (e > b && isBlank(s[e - 1]))
    --e;
  return s.substr(b, e - b);
}

TspReader::TspReader(const char* path) : file(nullptr), filePath(path ? path : ""), newlines(0), lineNumber(0)
{
  // A FIFO would block the job and a device feed it without end.
  std::string why;
  const int fd = vyOpenRegularForReading(filePath, why);
  if (fd >= 0 && (file = fdopen(fd, "r")) == nullptr)
    close(fd);
  if (file == nullptr)
  {
    const std::string reason = vyNotRegularNote(why);
    std::fflush(stdout);
    std::fprintf(stderr, "Can't open '%s'%s.\n", printable(filePath).c_str(), reason.c_str());
    std::exit(1);
  }
  std::printf("Loading '%s'.\n", printable(filePath).c_str());
}

TspReader::~TspReader()
{
  if (file != nullptr)
    std::fclose(file);
}

void TspReader::fail(const std::string& problem) const
{
  std::fflush(stdout);
  std::fprintf(stderr, "Error in '%s': %s.\n", printable(filePath).c_str(), printable(problem).c_str());
  std::exit(1);
}

void TspReader::failAtLine(const std::string& problem) const
{
  std::ostringstream os;
  os << "line " << lineNumber << ": " << problem;
  fail(os.str());
}

// By the time a header value is checked, lineNumber has moved on to the section label, so the line
// is looked up in headerLines. A key without a recorded line gets the message alone.
void TspReader::failAtHeaderLine(const std::string& key, const std::string& problem) const
{
  std::map<std::string, unsigned>::const_iterator it = headerLines.find(key);
  if (it == headerLines.end())
    fail(problem);
  std::ostringstream os;
  os << "line " << it->second << ": " << problem;
  fail(os.str());
}

// Reads up to the newline (consumed, not stored); a line end of CR LF loses
// its CR. Refuses lines beyond `limit` before storing them whole, so a file
// without line ends cannot make us hold it all.
bool TspReader::readLine(std::string& line, std::size_t limit, const char* what)
{
  line.clear();
  int c = std::getc(file);
  if (c == EOF)
  {
    if (std::ferror(file))
      fail("the file cannot be read");
    return false;
  }
  // Set only once a character has been read, so at the end of the file it still names the last
  // line.
  lineNumber = newlines + 1;
  while (c != EOF && c != '\n')
  {
    if (line.size() >= limit)
      failAtLine(what);
    line.push_back(static_cast<char>(c));
    c = std::getc(file);
  }
  if (c == '\n')
    ++newlines;
  // A last line without a newline is accepted, but a read error in mid-line must not pass for one.
  if (c == EOF && std::ferror(file))
    fail("the file cannot be read");
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return true;
}

// Returns with the file just behind the section line. Keys not listed in `keys` are skipped,
// though their lines must still have a colon and keep to the length limits. Reaching the end of
// the file first is fatal.
void TspReader::readHeader(const std::vector<std::string>& keys,
                           const std::vector<std::string>& unique, const std::string& section,
                           std::map<std::string, std::string>& values)
{
  const std::string tooLong =
    "header field longer than " + std::to_string(maxFieldLength) + " characters";
  // A line holds a skipped run, a label, a colon, a skipped run and a value,
  // each at most maxFieldLength long.
  const std::size_t lineLimit = 3 * (maxFieldLength + 1);
  std::string line;
  for (;;)
  {
    if (!readLine(line, lineLimit, tooLong.c_str()))
      fail("the file ends before " + section);
    std::size_t pos = line.find_first_not_of(separators);
    if (pos == std::string::npos || trimmed(line).empty())
      continue;
    if (pos > maxFieldLength)
      failAtLine(tooLong);
    // For "DIMENSION : 52" the colon is at 10, the label trims to "DIMENSION", start becomes 12
    // and the value is "52".
    std::size_t colon = line.find(':', pos);
    std::string label = line.substr(pos, colon == std::string::npos ? std::string::npos : colon - pos);
    if (label.size() > maxFieldLength)
      failAtLine(tooLong);
    std::string key = trimmed(label);
    // Compared before a colon is demanded, so the section label matches with or without one.
    if (key == section)
      return;
    if (colon == std::string::npos)
    {
      if (key == "EOF")
        fail("the file ends before " + section);
      failAtLine("'" + key + "' found where " + section + " was expected");
    }

    // The value: after the colon and any blanks; a comment runs to the line
    // end, any other value to the next colon, trailing blanks kept.
    std::size_t start = line.find_first_not_of(separators, colon);
    // Nothing follows the colon: the value is empty, and start must be a valid position for
    // substr.
    if (start == std::string::npos)
      start = line.size();
    if (start - colon - 1 > maxFieldLength)
      failAtLine(tooLong);
    std::size_t end = key == "COMMENT" ? line.size() : line.find(':', start);
    if (end == std::string::npos)
      end = line.size();
    std::string value = line.substr(start, end - start);
    if (value.size() > maxFieldLength)
      failAtLine(tooLong);

    bool known = false;
    for (std::size_t i = 0; i < keys.size(); ++i)
      known = known || keys[i] == key;
    if (!known)
      continue;
    // A repeated key is fatal only if listed in `unique`; otherwise its first value stands.
    if (values.count(key) != 0)
    {
      for (std::size_t i = 0; i < unique.size(); ++i)
        if (unique[i] == key)
          failAtLine(key + " given twice");
      continue;
    }
    values[key] = value;
    headerLines[key] = lineNumber;
  }
}

// Skips lines of blanks alone, which still count towards the line numbers. The line is handed over
// untrimmed.
bool TspReader::nextDataLine(std::string& line)
{
  while (readLine(line, 4096, "line longer than 4096 characters"))
    if (!trimmed(line).empty())
      return true;
  return false;
}

// Words may be spread over lines in any way, so newlines are counted while skipping space. False
// means the file ended before another word.
bool TspReader::nextWord(std::string& word)
{
  word.clear();
  int c = std::getc(file);
  for (; c != EOF; c = std::getc(file))
  {
    if (c == '\n')
      ++newlines;
    else if (!std::isspace(c))
      break;
  }
  if (c == EOF)
  {
    if (std::ferror(file))
      fail("the file cannot be read");
    return false;
  }
  lineNumber = newlines + 1;
  while (c != EOF && !std::isspace(c))
  {
    if (word.size() >= 256)
      failAtLine("word longer than 256 characters");
    word.push_back(static_cast<char>(c));
    c = std::getc(file);
  }
  // Pushed back uncounted, so that the next read consumes and counts it.
  if (c == '\n')
    ungetc(c, file);
  return true;
}

// On failure value is left alone. Base 10 means "010" is ten and "0x10" is refused, as parsing
// stops at the x.
bool parseInteger(const std::string& text, long& value)
{
  std::string t = trimmed(text);
  if (t.empty())
    return false;
  const char* begin = t.c_str();
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(begin, &end, 10);
  // The whole field, not just up to a NUL byte inside it.
  if (end == begin || end != begin + t.size())
    return false;
  value = v;  // strtol already clamps to LONG_MIN / LONG_MAX on overflow
  return true;
}

// Takes whatever strtod does, including exponents, infinities and NaN, so a caller that needs a
// finite number must test for it.
bool parseReal(const std::string& text, double& value)
{
  std::string t = trimmed(text);
  if (t.empty())
    return false;
  const char* begin = t.c_str();
  char* end = nullptr;
  double v = std::strtod(begin, &end);
  if (end == begin || end != begin + t.size())
    return false;
  value = v;
  return true;
}

// A run of blanks separates words once and yields no empty ones; a colon is not a blank here and
// stays in its word.
std::vector<std::string> splitWords(const std::string& line)
{
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (pos < line.size())
  {
    while (pos < line.size() && isBlank(line[pos]))
      ++pos;
    std::size_t start = pos;
    while (pos < line.size() && !isBlank(line[pos]))
      ++pos;
    if (pos > start)
      words.push_back(line.substr(start, pos - start));
  }
  return words;
}

unsigned checkedDimension(const TspReader& reader, const std::map<std::string, std::string>& header,
                          unsigned largest)
{
  std::map<std::string, std::string>::const_iterator it = header.find("DIMENSION");
  if (it == header.end())
    reader.fail("DIMENSION missing");
  long n = 0;
  if (!parseInteger(it->second, n))
    reader.failAtHeaderLine("DIMENSION", "DIMENSION '" + it->second + "' is not a number");
  // The range is checked while n is still a long. A number too large for long arrives clamped and
  // fails one of these two tests, instead of wrapping to a plausible count in the cast to
  // unsigned.
  if (n < 1)
    reader.failAtHeaderLine("DIMENSION", "DIMENSION " + std::to_string(n) + " is below 1");
  if (n > static_cast<long>(largest))
    reader.failAtHeaderLine("DIMENSION", "DIMENSION " + std::to_string(n) + " is above " +
                                           std::to_string(largest) +
                                           ", the largest instance a route message can carry");
  return static_cast<unsigned>(n);
}
