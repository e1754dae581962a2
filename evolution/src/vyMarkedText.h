#ifndef VY_MARKED_TEXT_H
#define VY_MARKED_TEXT_H

#include <istream>
#include <ostream>
#include <string>

#include "vyExactText.h"

// Text of a value that carries a validity flag: the word "INVALID" or the
// value's own text (in full, so that it reads back to the same value), each
// followed by `separator`.
template <class T>
void vyPrintMarked(std::ostream& os, const T& value, bool invalid, char separator)
{
  if (invalid)
    os << "INVALID" << separator;
  else
  {
    vyPrintExact(os, value);
    os << separator;
  }
}

// A value may span several words (an objective vector), so it is read with
// its own operator after looking ahead for the "INVALID" marker; this needs
// a seekable stream, and fails one that is not. Flag and value change only
// when the text reads: any other word clears the flag once the value has
// read.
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
  if (start == std::istream::pos_type(-1))
  {
    is.setstate(std::ios::failbit);
    return;
  }
  is.seekg(start);
  T read;
  if (vyReadExact(is, read))
  {
    value = read;
    invalid = false;
  }
}

#endif
