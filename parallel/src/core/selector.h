#ifndef VY_PARALLEL_SELECTOR_H
#define VY_PARALLEL_SELECTOR_H

// How an island chooses its emigrants, on its thread.
template <class Container>
class selector {
public:
  // Fills `emigrants` (whatever it held before).
  virtual void operator()(Container& emigrants) = 0;
  virtual ~selector() {}
};

#endif
