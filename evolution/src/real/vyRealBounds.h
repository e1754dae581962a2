#ifndef VY_REAL_BOUNDS_H
#define VY_REAL_BOUNDS_H

#include "vyPersistent.h"
#include "vyRNG.h"

// Bounds of one real coordinate. Bound objects have no setters: once built
// they answer the same way for their whole life, which lets the swarm's
// velocity keep a table of its own bounds' limits (vyRealBoundsTable).
class vyRealBounds : public vyPersistent
{
public:
  virtual ~vyRealBounds() {}

  virtual bool isBounded() const = 0;
  virtual bool hasNoBoundAtAll() const = 0;
  virtual bool isMinBounded() const = 0;
  virtual bool isMaxBounded() const = 0;
  virtual bool isInBounds(double x) const = 0;
  // Reflects x into the bounds.
  virtual void foldsInBounds(double& x) const = 0;
  // Moves x onto the nearer end when outside.
  virtual void truncate(double& x) const = 0;
  virtual double minimum() const = 0;
  virtual double maximum() const = 0;
  virtual double range() const = 0;
  // One draw of rng, uniform in the bounds.
  virtual double uniform(vyRng& rng) const = 0;
  // A heap copy, owned by the caller.
  virtual vyRealBounds* dup() const = 0;
};

#endif
