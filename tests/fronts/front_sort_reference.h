// A plain non-dominated sort to check the front sorter against, shared by
// the tests and the benchmark: values in one flat row-major array, every
// unordered pair compared once, no tolerance (equal values are no
// difference). Fronts are returned as positions, each front ascending.
#ifndef FRONT_SORT_REFERENCE_H
#define FRONT_SORT_REFERENCE_H

#include <algorithm>
#include <cstddef>
#include <vector>

inline std::vector<std::vector<unsigned> > referenceFronts(const std::vector<double>& values,
                                                           std::size_t n, std::size_t m)
{
  std::vector<std::vector<unsigned> > beats(n);
  std::vector<unsigned> beaten(n, 0);
  for (std::size_t i = 0; i < n; ++i)
  {
    const double* a = &values[i * m];
    for (std::size_t j = i + 1; j < n; ++j)
    {
      const double* b = &values[j * m];
      bool aBetter = false, bBetter = false;
      for (std::size_t o = 0; o < m; ++o)
      {
        aBetter |= a[o] > b[o];
        bBetter |= b[o] > a[o];
      }
      if (aBetter && !bBetter)
      {
        beats[i].push_back(static_cast<unsigned>(j));
        ++beaten[j];
      }
      else if (bBetter && !aBetter)
      {
        beats[j].push_back(static_cast<unsigned>(i));
        ++beaten[i];
      }
    }
  }
  std::vector<std::vector<unsigned> > fronts;
  std::vector<unsigned> current;
  for (std::size_t p = 0; p < n; ++p)
    if (beaten[p] == 0)
      current.push_back(static_cast<unsigned>(p));
  while (!current.empty())
  {
    std::vector<unsigned> next;
    for (unsigned p : current)
      for (unsigned q : beats[p])
        if (--beaten[q] == 0)
          next.push_back(q);
    std::sort(current.begin(), current.end());
    fronts.push_back(current);
    current.swap(next);
  }
  return fronts;
}

#endif
