// Resizing and copying of vector bounds, and the unbounded object: our own
// layer under the real bounds.
#include "vyRealVectorBounds.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "vyRealInterval.h"
#include "vyRealVectorNoBounds.h"

vyRealVectorNoBounds vyDummyVectorNoBounds;

vyRealVectorBounds::vyRealVectorBounds(unsigned dim, double min, double max) : factor(1, dim)
{
  // A NaN difference passes here, and so does an infinite width: the
  // interval refuses both.
  if (max - min <= 0)
    throw std::logic_error("Void range in vyRealVectorBounds");
  vyRealBounds* interval = new vyRealInterval(min, max);
  ownedBounds.push_back(interval);
  assign(dim, interval);
}

vyRealVectorBounds::vyRealVectorBounds(const vyRealVectorBounds& other)
  : vyRealBaseVectorBounds(other), vyPersistent(other), factor(other.factor)
{
  try
  {
    for (vyRealBounds* owned : other.ownedBounds)
    {
      ownedBounds.push_back(nullptr);
      ownedBounds.back() = owned->dup();
    }
  }
  catch (...)
  {
    for (vyRealBounds* b : ownedBounds)
      delete b;
    throw;
  }
  // Slots that held one of other's intervals now hold our copy of it; any
  // other pointer is shared, as it was never owned.
  for (vyRealBounds*& slot : *this)
    for (std::size_t k = 0; k < other.ownedBounds.size(); ++k)
      if (slot == other.ownedBounds[k])
      {
        slot = ownedBounds[k];
        break;
      }
}

vyRealVectorBounds& vyRealVectorBounds::operator=(const vyRealVectorBounds& other)
{
  if (this != &other)
  {
    vyRealVectorBounds copy(other);
    swap(copy);
  }
  return *this;
}

vyRealVectorBounds::~vyRealVectorBounds()
{
  for (vyRealBounds* b : ownedBounds)
    delete b;
}

void vyRealVectorBounds::swap(vyRealVectorBounds& other)
{
  vyRealBaseVectorBounds::swap(other);
  factor.swap(other.factor);
  ownedBounds.swap(other.ownedBounds);
}

void vyRealVectorBounds::grow(unsigned n)
{
  if (empty())
    throw std::logic_error("adjust_size of a vyRealVectorBounds without coordinates");
  // Repeating the last slot keeps factor's invariant when that slot is the
  // last owned interval; slots added from outside were never counted in
  // factor, and their repeats are not either.
  vyRealBounds* last = back();
  const unsigned added = n - static_cast<unsigned>(size());
  if (!ownedBounds.empty() && last == ownedBounds.back())
    factor.back() += added;
  insert(end(), added, last);
}

void vyRealVectorBounds::readFrom(std::istream&)
{
  throw std::runtime_error("Should not use vyRealVectorBounds::readFrom");
}
