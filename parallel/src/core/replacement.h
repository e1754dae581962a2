#ifndef VY_PARALLEL_REPLACEMENT_H
#define VY_PARALLEL_REPLACEMENT_H

// How an island takes in a population of immigrants, on its thread.
template <class Container>
class replacement {
public:
  virtual void operator()(Container& immigrants) = 0;
  virtual ~replacement() {}
};

#endif
