/*
 * An interface whose call fills an existing individual through its reference rather than returning
 * a new one.
 */
#ifndef VY_INIT_H
#define VY_INIT_H

#include <string>

#include "vyUF.h"

// Builds one individual in place.
template <class Individual>
class vyInit : public vyUF<Individual&, void>
{
public:
  virtual ~vyInit() {}
  virtual void operator()(Individual& indi) = 0;
  virtual std::string className() const { return "vyInit"; }
};

#endif
