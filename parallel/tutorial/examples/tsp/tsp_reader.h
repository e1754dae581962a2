#ifndef TSP_READER_H
#define TSP_READER_H

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Longest header field (label, value or comment) the readers accept; files
// of this kind stay far below it, so a longer one means a damaged file.
const unsigned maxFieldLength = 1007;

// Line-aware reading of a TSPLIB-style file. Header lines are matched by
// keyword, in any order; every problem ends the process with a message
// naming the file, the line and the problem.
class TspReader
{
public:
  // Opens the file and prints the loading line; a file that cannot be
  // opened prints the cannot-open line and ends the process.
  explicit TspReader(const char* path);
  ~TspReader();
  TspReader(const TspReader&) = delete;
  TspReader& operator=(const TspReader&) = delete;

  // Reads header lines up to the one labelled `section`. The first value of
  // each key in `keys` lands in `values` (a key not seen stays absent);
  // unknown keys are skipped; a key in `unique` given twice is an error.
  void readHeader(const std::vector<std::string>& keys, const std::vector<std::string>& unique,
                  const std::string& section, std::map<std::string, std::string>& values);

  // Next line that holds something other than blanks; false at end of file.
  bool nextDataLine(std::string& line);
  // Next white-space-delimited word; false at end of file.
  bool nextWord(std::string& word);

  [[noreturn]] void fail(const std::string& problem) const;
  [[noreturn]] void failAtLine(const std::string& problem) const;
  // Names the line that gave the header value of `key` (read by readHeader),
  // or no line when the file has none.
  [[noreturn]] void failAtHeaderLine(const std::string& key, const std::string& problem) const;

  const std::string& path() const { return filePath; }

private:
  bool readLine(std::string& line, std::size_t limit, const char* what);

  std::FILE* file;
  std::string filePath;
  unsigned newlines;    // line ends consumed so far
  unsigned lineNumber;  // of the line or word read last
  std::map<std::string, unsigned> headerLines;  // of each value readHeader kept
};

// The text with NUL, control and non-ASCII bytes escaped ("\\0", "\\t",
// "\\r", "\\n", "\\xHH"), so that a damaged or binary file cannot spill raw
// bytes onto the terminal or cut a message short.
std::string printable(const std::string& text);
// Without the blanks (not the line ends) at both ends.
std::string trimmed(const std::string& s);
// A whole decimal integer, blanks around it allowed; false when the text is
// anything else. Values beyond the long range come back clamped.
bool parseInteger(const std::string& text, long& value);
// A whole decimal floating-point number (exponent form allowed).
bool parseReal(const std::string& text, double& value);
// Splits at blanks and tabs.
std::vector<std::string> splitWords(const std::string& line);
// Checks a DIMENSION value: present, numeric, from 1 to `largest`.
unsigned checkedDimension(const TspReader& reader, const std::map<std::string, std::string>& header,
                          unsigned largest);

#endif
