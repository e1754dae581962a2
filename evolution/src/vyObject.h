#ifndef VY_OBJECT_H
#define VY_OBJECT_H

#include <string>

// Root of every named object: lets code report what it is working with.
class vyObject
{
public:
  virtual ~vyObject() {}
  virtual std::string className() const = 0;
};

#endif
