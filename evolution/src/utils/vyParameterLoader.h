#ifndef VY_PARAMETER_LOADER_H
#define VY_PARAMETER_LOADER_H

#include <memory>
#include <string>
#include <vector>

#include "vyParam.h"
#include "vyValueParam.h"

// What components declare their parameters with. Parameters made through
// createParam belong to the loader; those handed to processParam stay the
// caller's.
class vyParameterLoader
{
public:
  vyParameterLoader() {}
  vyParameterLoader(const vyParameterLoader&) = delete;
  vyParameterLoader& operator=(const vyParameterLoader&) = delete;

  virtual ~vyParameterLoader()
  {
    for (std::size_t i = 0; i < ownedParams.size(); ++i)
      delete ownedParams[i];
  }

  virtual void processParam(vyParam& param, std::string section = "") = 0;
  virtual bool isItThere(vyParam& param) const = 0;

  // Registering applies any value already given, so the returned parameter
  // holds its final value at once.
  template <class T>
  vyValueParam<T>& createParam(T value, std::string longName, std::string description,
                               char shortHand = 0, std::string section = "",
                               bool required = false)
  {
    std::unique_ptr<vyValueParam<T> > p(
      new vyValueParam<T>(value, longName, description, shortHand, required));
    ownedParams.push_back(p.get());
    vyValueParam<T>& param = *p.release();
    processParam(param, section);
    return param;
  }

private:
  std::vector<vyParam*> ownedParams;
};

#endif
