#ifndef VY_POPULATOR_H
#define VY_POPULATOR_H

#include <cstddef>

#include "vyPop.h"

// Cursor over the offspring population that a general operator fills. The
// cursor is a position, not an iterator, so it stays valid however much the
// population grows. The individual under the cursor is drawn from the parents
// (select()) the first time it is asked for.
template <class Individual>
class vyPopulator {
 public:
  vyPopulator(const vyPop<Individual>& source, vyPop<Individual>& destination)
      : dest(destination), current(destination.size()), src(source) {}
  virtual ~vyPopulator() {}

  // One new parent for the operator to work on.
  virtual const Individual& select() = 0;

  // The individual under the cursor; at the end a selected parent is appended
  // first. The reference is valid until the population next grows.
  Individual& operator*() {
    if (current >= dest.size()) dest.push_back(select());
    return dest[current];
  }
  Individual* operator->() { return &**this; }

  // Moves to the next individual (a new selected parent when at the end).
  vyPopulator& operator++() {
    if (current >= dest.size()) dest.push_back(select());
    ++current;
    return *this;
  }

  // Adds a child right after the cursor and moves onto it.
  void insert(const Individual& child) {
    std::size_t at = current < dest.size() ? current + 1 : dest.size();
    dest.insert(dest.begin() + static_cast<std::ptrdiff_t>(at), child);
    current = at;
  }

  // What the breeder does after each operator call: one step forward unless
  // already at the end.
  void advance() {
    if (current < dest.size()) ++current;
  }

  bool exhausted() const { return current >= dest.size(); }
  std::size_t position() const { return current; }
  vyPop<Individual>& destination() { return dest; }
  const vyPop<Individual>& source() const { return src; }

 protected:
  vyPop<Individual>& dest;
  std::size_t current;
  const vyPop<Individual>& src;
};

#endif
