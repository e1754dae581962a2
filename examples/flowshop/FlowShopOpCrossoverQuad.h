#ifndef FLOWSHOP_OP_CROSSOVER_QUAD_H
#define FLOWSHOP_OP_CROSSOVER_QUAD_H

#include <string>

#include "FlowShop.h"
#include "vyQuadOp.h"

// Two-point order-preserving crossover of job orders. Draws, in this order,
// point1 and point2 with vy::rng.random(n) (n the common gene count), both
// again while they are 2 or less apart. Each child keeps its own parent's
// genes up to and from the two points and fills the positions between with
// the other parent's remaining jobs in that parent's order. True when the
// parents changed (their objective vectors, scalar fitnesses and
// diversities then become invalid). Below four jobs no two points are far
// enough apart: false, without drawing. Parents that are not permutations
// of 0 ... n - 1 of one length throw std::invalid_argument before any draw
// and change nothing. Stateless.
class FlowShopOpCrossoverQuad : public vyQuadOp<FlowShop>
{
public:
  std::string className() const override { return "FlowShopOpCrossoverQuad"; }

  bool operator()(FlowShop& a, FlowShop& b) override;

  // One child: a copy of `first` whose positions strictly between the two
  // points come from `second`. Throws std::invalid_argument for parents as
  // above or a point outside them.
  FlowShop generateOffspring(const FlowShop& first, const FlowShop& second, unsigned point1,
                             unsigned point2) const;
};

#endif
