#ifndef VY_PERSISTENT_H
#define VY_PERSISTENT_H

#include <istream>

#include "vyPrintable.h"

// A printable object whose text form can also be read back.
class vyPersistent : public vyPrintable
{
public:
  virtual ~vyPersistent() {}
  virtual void readFrom(std::istream& is) = 0;
};

std::istream& operator>>(std::istream& is, vyPersistent& o);

#endif
