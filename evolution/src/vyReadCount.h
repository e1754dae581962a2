#ifndef VY_READ_COUNT_H
#define VY_READ_COUNT_H

#include <cstddef>
#include <istream>

// Reads the element count that opens a text form. Such text may come from a
// file we did not write, so a count that does not parse, is negative or
// exceeds `limit` fails the stream and returns false; the caller then leaves
// its object as it was rather than allocate for a count no real input has.
inline bool vyReadCount(std::istream& is, std::size_t limit, std::size_t& count)
{
  long long n = -1;
  if (!(is >> n))
    return false;
  if (n < 0 || static_cast<unsigned long long>(n) > limit)
  {
    is.setstate(std::ios::failbit);
    return false;
  }
  count = static_cast<std::size_t>(n);
  return true;
}

#endif
