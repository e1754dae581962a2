#ifndef VY_EXACT_TEXT_H
#define VY_EXACT_TEXT_H

#include <charconv>
#include <limits>
#include <ostream>
#include <type_traits>

// Writes a value so that operator>> reads back the same value: the stream's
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

#endif
