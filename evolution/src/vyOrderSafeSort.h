#ifndef VY_ORDER_SAFE_SORT_H
#define VY_ORDER_SAFE_SORT_H

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <vector>

// Whether a fitness type's operator< is a strict weak ordering, which the
// standard sorts need: with any other order their behaviour is undefined
// (they may read outside the range). A fitness type whose order can cycle,
// such as a comparison with a tolerance, specialises this to false, and the
// population then sorts with vyOrderSafeSort.
template <class Fitness>
struct vyStrictWeakFitness : std::true_type
{
};

template <class Individual, class = void>
struct vyStrictWeakIndividual : std::true_type
{
};

template <class Individual>
struct vyStrictWeakIndividual<Individual, std::void_t<typename Individual::Fitness> >
  : vyStrictWeakFitness<typename Individual::Fitness>
{
};

// A stable merge sort that asks nothing of the comparison but determinism:
// every access stays inside the range whatever the comparison answers, and
// for a strict weak ordering the result is the stable sorted order.
template <class T, class Cmp>
void vyOrderSafeSort(std::vector<T>& v, Cmp cmp)
{
  std::size_t n = v.size();
  if (n < 2)
    return;
  std::vector<T> buf(v);
  std::vector<T>* from = &v;
  std::vector<T>* to = &buf;
  for (std::size_t width = 1; width < n; width *= 2)
  {
    for (std::size_t lo = 0; lo < n; lo += 2 * width)
    {
      std::size_t mid = lo + width < n ? lo + width : n;
      std::size_t hi = lo + 2 * width < n ? lo + 2 * width : n;
      std::size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi)
        (*to)[k++] = cmp((*from)[j], (*from)[i]) ? (*from)[j++] : (*from)[i++];
      while (i < mid)
        (*to)[k++] = (*from)[i++];
      while (j < hi)
        (*to)[k++] = (*from)[j++];
    }
    std::vector<T>* t = from;
    from = to;
    to = t;
  }
  if (from != &v)
    v.swap(*from);
}

#endif
