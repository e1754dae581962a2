#ifndef VY_INIT_FIXED_LENGTH_H
#define VY_INIT_FIXED_LENGTH_H

#include <cstdint>
#include <vector>

#include "vyInit.h"
#include "vyRndGenerator.h"

// Gives an individual genomeSize genes (a particle: positions), drawn in
// index order from the generator, and invalidates it. Draws: one generator
// call per gene. Works for any resizable container of genes with
// invalidate(): a particle resizes its three vectors alike.
template <class Individual>
class vyInitFixedLength : public vyInit<Individual>
{
public:
  typedef typename Individual::value_type GeneType;

  vyInitFixedLength(unsigned size, vyRndGenerator<GeneType>& gen) : genomeSize(size), generator(gen) {}

  virtual void operator()(Individual& indi)
  {
    indi.resize(genomeSize);
    for (auto& gene : static_cast<std::vector<GeneType>&>(indi))
      gene = generator();
    indi.invalidate();
  }

private:
  std::uint32_t genomeSize;
  vyRndGenerator<GeneType>& generator;
};

#endif
