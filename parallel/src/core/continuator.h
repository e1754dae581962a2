#ifndef VY_PARALLEL_CONTINUATOR_H
#define VY_PARALLEL_CONTINUATOR_H

// When an island migrates: asked once per migration step, on its thread.
class continuator {
public:
  // True means no migration at this step.
  virtual bool check() = 0;
  virtual ~continuator() {}
};

#endif
