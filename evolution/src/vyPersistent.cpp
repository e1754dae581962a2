/*
 * Forwards stream extraction to the virtual readFrom, so each derived class parses its own text.
 */
#include "vyPersistent.h"

std::istream& operator>>(std::istream& is, vyPersistent& o)
{
  o.readFrom(is);
  return is;
}
