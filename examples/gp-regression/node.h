#ifndef GP_REGRESSION_NODE_H
#define GP_REGRESSION_NODE_H

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// One primitive of the expression language: a variable, a unary function, a
// binary function written in call form or as an infix operator, or a
// constant. Only the payload of its kind means anything; a copy carries
// that payload alone, an assignment every field.
class Operation
{
public:
  enum Kind { variable = 0, unary = 1, binary_call = 2, binary_infix = 3, constant = 4 };

  Operation(std::uint32_t index, std::string name_)
    : unary_fn(nullptr), binary_fn(nullptr), var_index(index), value(0.0), name(std::move(name_)), kind(variable) {}
  Operation(double (*f)(double), std::string name_)
    : unary_fn(f), binary_fn(nullptr), var_index(0), value(0.0), name(std::move(name_)), kind(unary) {}
  Operation(double (*f)(double, double), std::string name_, bool infix)
    : unary_fn(nullptr), binary_fn(f), var_index(0), value(0.0), name(std::move(name_)),
      kind(infix ? binary_infix : binary_call) {}
  Operation(double v, std::string name_)
    : unary_fn(nullptr), binary_fn(nullptr), var_index(0), value(v), name(std::move(name_)), kind(constant) {}

  Operation(const Operation& o)
    : unary_fn(nullptr), binary_fn(nullptr), var_index(0), value(0.0), name(o.name), kind(o.kind)
  {
    switch (kind)
    {
    case variable: var_index = o.var_index; break;
    case unary: unary_fn = o.unary_fn; break;
    case binary_call:
    case binary_infix: binary_fn = o.binary_fn; break;
    default: value = o.value; break;
    }
  }

  Operation& operator=(const Operation&) = default;
  virtual ~Operation() {}

  double (*unary_fn)(double);
  double (*binary_fn)(double, double);
  std::uint32_t var_index;
  double value;
  std::string name;
  int kind;
};

inline double _plus(double a, double b) { return a + b; }
inline double _minus(double a, double b) { return a - b; }
inline double _multiplies(double a, double b) { return a * b; }
// Protected division: a zero divisor gives 0 (a NaN divisor divides).
inline double _divides(double a, double b) { return b == 0.0 ? 0.0 : a / b; }
inline double _negate(double a) { return -a; }

// The tree's node: an operation. The default node is the constant 0.
class Node
{
public:
  Node() : op(0.0, "0") {}
  explicit Node(const Operation& o) : op(o) {}
  virtual ~Node() {}

  int arity() const
  {
    switch (op.kind)
    {
    case Operation::unary: return 1;
    case Operation::binary_call:
    case Operation::binary_infix: return 2;
    default: return 0;
    }
  }

  const Operation& operation() const { return op; }

  // Numeric evaluation on one input vector; every child gets its own copy
  // of it, the last one taking this level's copy.
  template <class Children>
  void operator()(double& result, Children children, std::vector<double> input) const
  {
    switch (op.kind)
    {
    case Operation::variable:
      if (input.empty())
        throw std::invalid_argument("Node: variable " + op.name + " evaluated on an empty input");
      result = input[op.var_index % input.size()];
      break;
    case Operation::constant:
      result = op.value;
      break;
    case Operation::unary:
    {
      double a;
      children[0].apply(a, std::move(input));
      result = op.unary_fn(a);
      break;
    }
    default:
    {
      double a, b;
      children[0].apply(a, input);
      children[1].apply(b, std::move(input));
      result = op.binary_fn(a, b);
      break;
    }
    }
  }

  // The expression text: name, name(c), name(c0,c1) or (c0 name c1).
  template <class Children>
  void operator()(std::string& text, Children children) const
  {
    switch (op.kind)
    {
    case Operation::unary:
    {
      std::string c;
      children[0].apply(c);
      text += op.name;
      text += '(';
      text += c;
      text += ')';
      break;
    }
    case Operation::binary_call:
    case Operation::binary_infix:
    {
      std::string c0, c1;
      children[0].apply(c0);
      children[1].apply(c1);
      if (op.kind == Operation::binary_call)
      {
        text += op.name;
        text += '(';
        text += c0;
        text += ',';
        text += c1;
        text += ')';
      }
      else
      {
        text += '(';
        text += c0;
        text += op.name;
        text += c1;
        text += ')';
      }
      break;
    }
    default:
      text += op.name;
      break;
    }
  }

private:
  Operation op;
};

inline std::ostream& operator<<(std::ostream& os, const Node& n) { return os << n.operation().name; }

// Reads nothing: the program never reads trees back.
inline std::istream& operator>>(std::istream& is, Node&) { return is; }

// The 18 nodes: X and the constants 2, 4, 6 (X after each, so X is four of
// the seven terminals), then -, sin, cos, the four call-form and the four
// infix binary nodes.
inline void init(std::vector<Node>& nodes)
{
  nodes.push_back(Node(Operation(std::uint32_t(0), "X")));
  for (int i = 2; i <= 6; i += 2)
  {
    char text[16];
    std::snprintf(text, sizeof text, "%i", i);
    nodes.push_back(Node(Operation(static_cast<double>(i), text)));
    nodes.push_back(Node(Operation(std::uint32_t(0), "X")));
  }
  nodes.push_back(Node(Operation(_negate, "-")));
  nodes.push_back(Node(Operation(static_cast<double (*)(double)>(std::sin), "sin")));
  nodes.push_back(Node(Operation(static_cast<double (*)(double)>(std::cos), "cos")));
  nodes.push_back(Node(Operation(_plus, "plus", false)));
  nodes.push_back(Node(Operation(_minus, "minus", false)));
  nodes.push_back(Node(Operation(_multiplies, "multiply", false)));
  nodes.push_back(Node(Operation(_divides, "divide", false)));
  nodes.push_back(Node(Operation(_plus, "+", true)));
  nodes.push_back(Node(Operation(_minus, "-", true)));
  nodes.push_back(Node(Operation(_multiplies, "*", true)));
  nodes.push_back(Node(Operation(_divides, "/", true)));
}

// x^6 - 2x^4 + x^2, in this order of operations.
inline double sextic_polynomial(double x)
{
  double x2 = x * x;
  double x4 = x2 * x2;
  double x6 = (x * x2) * (x * x2);
  return (-2 * x4 + x6) + x2;
}

#endif
