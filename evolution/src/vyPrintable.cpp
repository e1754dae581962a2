/*
 * Forwards stream insertion to the virtual printOn, returning the stream for chaining.
 */
#include "vyPrintable.h"

std::ostream& operator<<(std::ostream& os, const vyPrintable& o)
{
  o.printOn(os);
  return os;
}
