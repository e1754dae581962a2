/*
 * Turns a rate or a signed count into a number of individuals for a given size. The constructor
 * and readFrom both fill the same two fields, and a non-zero count takes precedence over the rate
 * when the object is called or printed. Values are checked before they are narrowed to an integer,
 * and a failed check throws.
 */
#include "vyHowMany.h"

#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// Truncates v to a count, refusing what the count cannot hold (a silent
// wrap-around would turn a huge request into a small or negative one).
std::int32_t toCount(double v, const char* where) {
  // The truncated value is tested, so 2147483647.5 still passes as 2147483647. The finite test
  // comes first because NaN would pass both comparisons.
  if (!std::isfinite(v) || std::trunc(v) < std::numeric_limits<std::int32_t>::min() ||
      std::trunc(v) > std::numeric_limits<std::int32_t>::max()) {
    std::ostringstream msg;
    msg << "Count out of range in " << where << ": " << v;
    throw std::runtime_error(msg.str());
  }
  return static_cast<std::int32_t>(v);
}

void checkRate(double v, const char* where) {
  if (!std::isfinite(v) || v < 0) {
    std::ostringstream msg;
    msg << "Invalid rate in " << where << ": " << v;
    throw std::runtime_error(msg.str());
  }
}

}  // namespace

vyHowMany::vyHowMany(double value, bool interpretAsRate) : rate(0.0), count(0) {
  if (interpretAsRate) {
    checkRate(value, "vyHowMany");
    rate = value;
  } else {
    count = toCount(value, "vyHowMany");
    if (static_cast<double>(count) != value) std::cerr << "Warning: Number was rounded in vyHowMany";
  }
}

unsigned vyHowMany::operator()(unsigned size) const {
  if (count == 0) {
    double n = static_cast<double>(size) * rate;
    // Checked before the cast, which is undefined for a value beyond unsigned. Fractions are
    // dropped: size 7 at rate 0.5 gives 3.
    if (!(n < 4294967296.0)) throw std::runtime_error("Result too large in vyHowMany");
    return static_cast<unsigned>(n);
  }
  if (count < 0) {
    // Compare in 64 bits: -INT32_MIN does not fit an int32.
    std::int64_t removed = -static_cast<std::int64_t>(count);
    if (static_cast<std::int64_t>(size) < removed)
      throw std::runtime_error("Negative result in vyHowMany");
    // With size 10 and count -3 this gives 7; a size equal to the removed number gives 0.
    return static_cast<unsigned>(size - removed);
  }
  return static_cast<unsigned>(count);
}

void vyHowMany::printOn(std::ostream& os) const {
  if (count != 0)
    os << count << ' ';
  else
    os << 100 * rate << "% ";
}

void vyHowMany::readFrom(std::istream& is) {
  std::string word;
  if (!(is >> word)) return;  // the caller sees the failure on the stream
  std::string::size_type pct = word.find('%');
  bool asRate = pct != std::string::npos;
  std::string number = asRate ? word.substr(0, pct) : word;

  std::istringstream in(number);
  double v = 0;
  bool parsed = static_cast<bool>(in >> v);
  // The whole number part must be consumed, so "12abc" is refused rather than read as 12.
  if (!parsed || in.peek() != std::char_traits<char>::eof()) {
    throw std::runtime_error("Bad number read in vyHowMany::readFrom: \"" + word + "\"");
  }
  if (v < 0) throw std::runtime_error("Negative rate read in vyHowMany::readFrom");
  if (!std::isfinite(v)) throw std::runtime_error("Bad number read in vyHowMany::readFrom: \"" + word + "\"");
  if (asRate) {
    rate = v / 100;
    count = 0;
  } else {
    // Converted before either field is assigned, so a count out of range throws and leaves the
    // object unchanged.
    std::int32_t c = toCount(v, "vyHowMany::readFrom");
    // A bare "0.5" truncates to count 0, which makes calls use this rate and so take half.
    rate = v;
    count = c;
  }
}
