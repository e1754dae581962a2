#ifndef VY_PARAM_H
#define VY_PARAM_H

#include <string>

// The untyped part of a parameter: its names, its help texts and whether it
// must be given. The typed value lives in vyValueParam; the parser only ever
// talks to a parameter through the text conversions below.
class vyParam
{
public:
  vyParam()
    : repLongName(), repDefault(), repDescription(), repShortHand(0), repRequired(false)
  {}

  vyParam(std::string longName, std::string defaultValue, std::string description,
          char shortHand = 0, bool required = false)
    : repLongName(longName), repDefault(defaultValue), repDescription(description),
      repShortHand(shortHand), repRequired(required)
  {}

  virtual ~vyParam() {}

  virtual std::string getValue() const = 0;
  // The text written into parameter and state files: it reads back to the
  // same value, where getValue (for monitors) may round.
  virtual std::string getExactValue() const { return getValue(); }
  virtual void setValue(const std::string& text) = 0;

  const std::string& longName() const { return repLongName; }
  const std::string& description() const { return repDescription; }
  // 0 when the parameter has no short name.
  char shortName() const { return repShortHand; }
  bool required() const { return repRequired; }

  const std::string& defValue() const { return repDefault; }
  void defValue(const std::string& text) { repDefault = text; }

private:
  std::string repLongName;
  std::string repDefault;
  std::string repDescription;
  char repShortHand;
  bool repRequired;
};

#endif
