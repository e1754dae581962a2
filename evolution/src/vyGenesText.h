#ifndef VY_GENES_TEXT_H
#define VY_GENES_TEXT_H

#include <cstddef>
#include <istream>
#include <ostream>
#include <vector>

#include "vyReadCount.h"

// The gene part of a vector genome's text: a blank, the gene count, a blank,
// then every gene followed by a blank.
template <class GeneType>
void vyPrintGenes(std::ostream& os, const std::vector<GeneType>& genes)
{
  os << ' ' << genes.size() << ' ';
  for (const GeneType& g : genes)
    os << g << ' ';
}

// Reads a genome's head (its part before the genes, through its own
// readFrom) and then its genes. A bad gene count leaves both as they were;
// a gene that does not convert keeps its old value and leaves the stream
// failed.
template <class Head, class GeneType>
void vyReadHeadAndGenes(std::istream& is, Head& headPart, std::vector<GeneType>& genes,
                        std::size_t maxGenes)
{
  Head head(headPart);
  head.readFrom(is);
  std::size_t count = 0;
  if (!vyReadCount(is, maxGenes, count))
    return;
  headPart = head;
  genes.resize(count);
  for (std::size_t i = 0; i < genes.size(); ++i)
  {
    GeneType g;
    if (!(is >> g))
      return;
    genes[i] = g;
  }
}

#endif
