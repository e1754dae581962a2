#ifndef VY_EXACT_TEXT_H
#define VY_EXACT_TEXT_H

#include <cctype>
#include <charconv>
#include <istream>
#include <limits>
#include <ostream>
#include <string>
#include <system_error>
#include <type_traits>

// Writes a value so that vyReadExact reads back the same value: the stream's
// default precision (6 digits) rounds floating-point numbers, and a state file
// that rounds them does not restart where it stopped. A floating-point number
// takes the shortest text that reads back to it; any other type goes through
// its own operator<<, with the precision raised so that the doubles it holds
// (an objective vector, a wrapped scalar) are written in full.
template <class T>
void vyPrintExact(std::ostream& os, const T& value)
{
  if constexpr (std::is_floating_point<T>::value)
  {
    char text[64];
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, value);
    os.write(text, r.ptr - text);
  }
  else
  {
    const std::streamsize old = os.precision(std::numeric_limits<double>::max_digits10);
    os << value;
    os.precision(old);
  }
}

// Reads one value as vyPrintExact writes it. A floating-point number is
// read like operator>> reads it, and also as "inf", "-inf" and "nan", which
// vyPrintExact writes for infinite and NaN values and operator>> refuses:
// the number is the run of characters a number is made of (letters and
// digits, "+", "-", "."), and it must convert whole, so "1.5x" fails where
// operator>> would stop after 1.5. A failure fails the stream and leaves
// `value` as it was. Any other type goes through its own operator>>.
template <class T>
bool vyReadExact(std::istream& is, T& value)
{
  if constexpr (std::is_floating_point<T>::value)
  {
    const std::istream::sentry skipBlanks(is);
    if (!skipBlanks)
      return false;
    std::string text;
    for (int c = is.peek(); c != std::char_traits<char>::eof(); c = is.peek())
    {
      if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
        break;
      text += static_cast<char>(is.get());
    }
    // from_chars takes no leading "+", which operator>> accepts.
    const std::size_t start = text.size() > 1 && text[0] == '+' && text[1] != '-' ? 1 : 0;
    T read;
    const char* const end = text.data() + text.size();
    const std::from_chars_result r = std::from_chars(text.data() + start, end, read);
    if (text.empty() || r.ec != std::errc() || r.ptr != end)
    {
      is.setstate(std::ios::failbit);
      return false;
    }
    value = read;
    return true;
  }
  else
    return static_cast<bool>(is >> value);
}

#endif
