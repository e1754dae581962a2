/*
 * Answers bound queries for a whole vector by forwarding them to the bound object in each
 * coordinate's slot. Single-coordinate queries go through the checked at(), and the whole-vector
 * forms loop over those virtual queries, so overriding a single-coordinate form also changes the
 * matching whole-vector result.
 */
#ifndef VY_REAL_BASE_VECTOR_BOUNDS_H
#define VY_REAL_BASE_VECTOR_BOUNDS_H

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "vyRNG.h"
#include "vyRealBounds.h"

// Per-coordinate bounds: slot i holds the bounds of coordinate i. The
// pointers are not owned and one bound object may stand in several slots.
// A query past the last coordinate throws std::out_of_range.
class vyRealBaseVectorBounds : public std::vector<vyRealBounds*>
{
public:
  vyRealBaseVectorBounds() {}
  virtual ~vyRealBaseVectorBounds() {}

  virtual bool isBounded(unsigned i) const { return at(i).isBounded(); }
  // Every coordinate bounded (true for none).
  virtual bool isBounded() const
  {
    for (unsigned i = 0; i < size(); ++i)
      if (!isBounded(i))
        return false;
    return true;
  }
  virtual bool hasNoBoundAtAll(unsigned i) const { return at(i).hasNoBoundAtAll(); }
  // Not the negation of isBounded(): with some coordinates bounded and others free both are false,
  // and with no coordinates both are true.
  virtual bool hasNoBoundAtAll() const
  {
    for (unsigned i = 0; i < size(); ++i)
      if (!hasNoBoundAtAll(i))
        return false;
    return true;
  }
  virtual bool isMinBounded(unsigned i) const { return at(i).isMinBounded(); }
  virtual bool isMaxBounded(unsigned i) const { return at(i).isMaxBounded(); }
  virtual void foldsInBounds(unsigned i, double& x) const { at(i).foldsInBounds(x); }
  // v must hold at least one value per coordinate.
  virtual void foldsInBounds(std::vector<double>& v) const
  {
    // Checked before the loop because v[i] is not, so a short vector is refused with no value
    // changed. Extra values are allowed: with 3 coordinates and 5 values, the last two stay as
    // they are.
    checkLength(v, "foldsInBounds");
    for (unsigned i = 0; i < size(); ++i)
      foldsInBounds(i, v[i]);
  }
  virtual void truncate(unsigned i, double& x) const { at(i).truncate(x); }
  virtual void truncate(std::vector<double>& v) const
  {
    checkLength(v, "truncate");
    for (unsigned i = 0; i < size(); ++i)
      truncate(i, v[i]);
  }
  virtual bool isInBounds(unsigned i, double x) const { return at(i).isInBounds(x); }
  // Stops at the first coordinate outside its bounds; values beyond the last coordinate are
  // ignored.
  virtual bool isInBounds(std::vector<double> v) const
  {
    checkLength(v, "isInBounds");
    for (unsigned i = 0; i < size(); ++i)
      if (!isInBounds(i, v[i]))
        return false;
    return true;
  }
  virtual double minimum(unsigned i) const { return at(i).minimum(); }
  virtual double maximum(unsigned i) const { return at(i).maximum(); }
  virtual double range(unsigned i) const { return at(i).range(); }
  // Mean range of the coordinates (0/0 for none).
  virtual double averageRange() const
  {
    // Ranges 2 and 4 average to 3. The sum is a double, so the division is not an integer one.
    double sum = 0;
    for (unsigned i = 0; i < size(); ++i)
      sum += range(i);
    return sum / size();
  }
  virtual double uniform(unsigned i, vyRng& rng) const { return at(i).uniform(rng); }
  virtual void printOn(std::ostream& os) const
  {
    // Each slot is followed by a semicolon, the last included: two intervals from 0 to 1 print as
    // [0,1];[0,1];
    for (unsigned i = 0; i < size(); ++i)
    {
      (*this)[i]->printOn(os);
      os << ";";
    }
  }

protected:
  // Hides std::vector::at, giving the bound object itself instead of its pointer. The slot is
  // dereferenced without a null test, so every slot queried must point to a live object.
  const vyRealBounds& at(unsigned i) const
  {
    if (i >= size())
      throw std::out_of_range("coordinate " + std::to_string(i) + " of bounds with " + std::to_string(size()) +
                              " coordinates in vyRealBaseVectorBounds");
    return *(*this)[i];
  }

  // Only a vector that is too short is refused; `what` names the calling operation in the message.
  void checkLength(const std::vector<double>& v, const char* what) const
  {
    if (v.size() < size())
      throw std::out_of_range(std::string(what) + " of " + std::to_string(v.size()) + " values on bounds with " +
                              std::to_string(size()) + " coordinates in vyRealBaseVectorBounds");
  }
};

#endif
