#ifndef VY_PRINTABLE_H
#define VY_PRINTABLE_H

#include <ostream>

// Anything with a text form that can be written to a stream.
class vyPrintable
{
public:
  virtual ~vyPrintable() {}
  virtual void printOn(std::ostream& os) const = 0;
};

std::ostream& operator<<(std::ostream& os, const vyPrintable& o);

#endif
