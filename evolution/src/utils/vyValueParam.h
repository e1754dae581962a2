#ifndef VY_VALUE_PARAM_H
#define VY_VALUE_PARAM_H

#include <cctype>
#include <cstddef>
#include <iostream>
#include <istream>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "vyExactText.h"
#include "vyParam.h"
#include "vyParamParamType.h"
#include "vyReadCount.h"

// Text conversions of parameter values. Every read goes through a temporary
// and is committed only when it succeeds: current streams store 0 on a failed
// numeric read, and a mistyped option must leave the old value in place.
namespace vyParamText
{
// Upper bound on the element count read for a vector value: the text comes
// from the command line or a parameter file, and a corrupt or hostile count
// must not make us allocate gigabytes.
const std::size_t maxVectorSize = std::size_t(1) << 20;

// One value from the stream into `value`, leaving it alone on failure.
template <class T>
bool readInto(std::istream& is, T& value)
{
  // Streams accept "-1" for an unsigned type and wrap it round to a huge
  // count; that is never what the user meant.
  if constexpr (std::is_integral<T>::value && std::is_unsigned<T>::value && sizeof(T) > 1
                && !std::is_same<T, bool>::value)
  {
    is >> std::ws;
    if (is.peek() == '-')
    {
      is.setstate(std::ios::failbit);
      return false;
    }
  }
  T tmp(value);
  if (!(is >> tmp))
    return false;
  value = tmp;
  return true;
}

// A value's text; `exact` asks for the text that reads back to the same
// value (floating-point numbers in full), for the files a run restarts from.
template <class T>
void put(std::ostream& os, const T& value, bool exact)
{
  if (exact)
    vyPrintExact(os, value);
  else
    os << value;
}

template <class T>
std::string write(const T& value, bool exact = false)
{
  std::ostringstream os;
  put(os, value, exact);
  return os.str();
}

// Numbers and bools: the reading reports whether the text converted, so that
// a value the user mistyped is not dropped without a word.
template <class T>
constexpr bool isChecked = std::is_arithmetic<T>::value && !std::is_same<T, char>::value
                           && !std::is_same<T, signed char>::value
                           && !std::is_same<T, unsigned char>::value;

// Only the whole text converts (blanks around it aside): "1e3", "12abc" or
// "5.5" for a count, or "0x10", would otherwise read as the number they
// begin with.
template <class T>
bool readWhole(const std::string& text, T& value)
{
  std::istringstream is(text);
  T tmp(value);
  std::string rest;
  if (!readInto(is, tmp) || is >> rest)
    return false;
  value = tmp;
  return true;
}

template <class T>
bool read(const std::string& text, T& value)
{
  if constexpr (isChecked<T>)
    return readWhole(text, value);
  std::istringstream is(text);
  return readInto(is, value);
}

inline std::string write(bool value, bool = false) { return value ? "1" : "0"; }

// An empty text is the bare flag "--name" and means true; otherwise only the
// integers 0 and 1 count.
inline bool read(const std::string& text, bool& value)
{
  if (text.empty())
  {
    value = true;
    return true;
  }
  int i = 0;
  if (!readWhole(text, i) || (i != 0 && i != 1))
    return false;
  value = i == 1;
  return true;
}

inline std::string write(const std::string& value, bool = false) { return value; }

// The whole text, white space included (a folder name may hold blanks); an
// empty text leaves the value as it was.
inline void read(const std::string& text, std::string& value)
{
  if (!text.empty())
    value = text;
}

template <class A, class B>
std::string write(const std::pair<A, B>& value, bool exact = false)
{
  std::ostringstream os;
  put(os, value.first, exact);
  os << ' ';
  put(os, value.second, exact);
  return os.str();
}

template <class A, class B>
void read(const std::string& text, std::pair<A, B>& value)
{
  std::istringstream is(text);
  if (readInto(is, value.first))
    readInto(is, value.second);
}

// "count e1 e2 ... " with a blank after every element.
template <class E>
std::string write(const std::vector<E>& value, bool exact = false)
{
  std::ostringstream os;
  os << value.size() << ' ';
  for (std::size_t i = 0; i < value.size(); ++i)
  {
    put(os, value[i], exact);
    os << ' ';
  }
  return os.str();
}

// The count first; the vector takes that size (old elements kept, new ones
// value-initialised), then as many elements as the text holds, separated by
// blanks, "," or ";". A count that does not read, is negative or exceeds
// maxVectorSize leaves the vector as it was.
template <class E>
void read(const std::string& text, std::vector<E>& value)
{
  std::istringstream is(text);
  std::size_t count = 0;
  if (!vyReadCount(is, maxVectorSize, count))
    return;
  value.resize(count);
  for (std::size_t i = 0; i < value.size(); ++i)
  {
    int c;
    while ((c = is.peek()) != std::char_traits<char>::eof()
           && (std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == ';'))
      is.get();
    E element(value[i]);
    if (!readInto(is, element))
      break;
    value[i] = element;
  }
}
} // namespace vyParamText

// A parameter holding a value of type T, converted to and from text for the
// parser. Statistics, counters and criteria derive from it so that monitors
// and the parser see them through the same text interface.
template <class T>
class vyValueParam : public vyParam
{
public:
  typedef T ValueType;

  vyValueParam() : vyParam(), repValue() {}

  // The default text shown in the help is the text form of `value`.
  vyValueParam(T value, std::string longName, std::string description = "No description",
               char shortHand = 0, bool required = false)
    : vyParam(longName, "", description, shortHand, required), repValue(value)
  {
    defValue(vyValueParam::getValue());
  }

  T& value() { return repValue; }
  const T& value() const { return repValue; }

  std::string getValue() const override { return vyParamText::write(repValue); }
  std::string getExactValue() const override { return vyParamText::write(repValue, true); }
  void setValue(const std::string& text) override
  {
    if constexpr (vyParamText::isChecked<T>)
    {
      if (!vyParamText::read(text, repValue))
        std::cerr << "Warning: --" << longName() << "=" << text << " does not convert; "
                  << longName() << " keeps " << getValue() << std::endl;
    }
    else
      vyParamText::read(text, repValue);
  }

private:
  T repValue;
};

#endif
