#ifndef VY_OP_H
#define VY_OP_H

// Base of the variation operators; remembers which kind of operator it is.
template <class Individual>
class vyOp
{
public:
  enum OpType { unary = 0, quadratic = 2 };

  explicit vyOp(OpType type) : opType(type) {}
  virtual ~vyOp() {}

  OpType getType() const { return opType; }

private:
  OpType opType;
};

#endif
