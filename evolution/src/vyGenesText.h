#ifndef VY_GENES_TEXT_H
#define VY_GENES_TEXT_H

#include <cstddef>
#include <istream>
#include <ostream>
#include <vector>

#include "vyExactText.h"
#include "vyReadCount.h"

// The gene part of a vector genome's text: a blank, the gene count, a blank,
// then every gene followed by a blank, each written so that it reads back
// to the same value.
template <class GeneType>
void vyPrintGenes(std::ostream& os, const std::vector<GeneType>& genes)
{
  os << ' ' << genes.size() << ' ';
  for (const GeneType& g : genes)
  {
    vyPrintExact(os, g);
    os << ' ';
  }
}

// Reads a genome's head (its part before the genes, through its own
// readFrom) and then its genes, all into copies: the genome changes only
// once everything has read, so a failed read (a bad count, a gene that does
// not convert, text that ends early) leaves head and genes as they were,
// with the stream failed.
template <class Head, class GeneType>
void vyReadHeadAndGenes(std::istream& is, Head& headPart, std::vector<GeneType>& genes,
                        std::size_t maxGenes)
{
  Head head(headPart);
  head.readFrom(is);
  std::size_t count = 0;
  if (!vyReadCount(is, maxGenes, count))
    return;
  std::vector<GeneType> read(count);
  for (std::size_t i = 0; i < count; ++i)
  {
    GeneType g;
    if (!vyReadExact(is, g))
      return;
    read[i] = g;
  }
  headPart = head;
  genes.swap(read);
}

#endif
