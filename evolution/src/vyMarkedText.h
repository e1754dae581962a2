#ifndef VY_MARKED_TEXT_H
#define VY_MARKED_TEXT_H

#include <istream>
#include <ostream>
#include <string>

// Text of a value that carries a validity flag: the word "INVALID" or the
// value's own text, each followed by `separator`.
template <class T>
void vyPrintMarked(std::ostream& os, const T& value, bool invalid, char separator)
{
  if (invalid)
    os << "INVALID" << separator;
  else
    os << value << separator;
}

// A value may span several words (an objective vector), so it is read with
// its own operator after looking ahead for the "INVALID" marker; this needs
// a seekable stream, and fails one that is not. Any other word clears the
// flag; the value itself changes only when it reads.
template <class T>
void vyReadMarked(std::istream& is, T& value, bool& invalid)
{
  std::istream::pos_type start = is.tellg();
  std::string word;
  if (!(is >> word))
    return;
  if (word == "INVALID")
  {
    invalid = true;
    return;
  }
  invalid = false;
  if (start == std::istream::pos_type(-1))
  {
    is.setstate(std::ios::failbit);
    return;
  }
  is.seekg(start);
  T read;
  if (is >> read)
    value = read;
}

#endif
